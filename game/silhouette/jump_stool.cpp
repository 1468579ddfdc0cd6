/*
 * Makes a static box that the player can stand on and drives it through two states. The idle state
 * keeps testing whether the player is on top; the active state asks for the high jump, hides the
 * board and waits. Both states load the shared counter with the duration of the effect they have
 * just requested, so each entry replaces the wait of the state before.
 */
#include "game/silhouette/jump_stool.hpp"

#include "game/game_state.hpp"
#include "game/physics/collision_filter_table.hpp"
#include "game/physics/contact_kind.hpp"
#include "game/player/player.hpp"

#include <string>

namespace {

constexpr const char* kJumpStoolTexture = "Resource/Texture/SilhouetteItem/SilhouetteItemJumpStool.png";
/// Weightless, so the stool stands fixed.
constexpr Tumble::Physics::FixtureMaterial kStoolMaterial{0.0f, 0.0f, 0.0f};
/// The two triangles stand one and a half times as large as one material.
constexpr float kSizeShare = 1.5f;
/// The player stands on the stool with its feet less than this far above the top.
constexpr float kStandingBand = 2.0f;

} // namespace

void CJumpStool::Init() {
    const glm::vec3& at = parameter.position;
    CreateItemBoard(std::string(kJumpStoolTexture));
    // Hidden while the appearance effect plays; the idle state brings it into view.
    drawable.visible = false;
    CreateBody(glm::vec2(at.x, at.y), parameter.size, kStoolMaterial);
    body.ApplyFilter(Tumble::Physics::FilterEntry::kPlayerLevel);
    StartStateMachine();
    AddToDrawer();
    ++gameState.stoolsMade;
}

void CJumpStool::Place(const glm::vec3& position, std::int32_t depthLevel, float size) {
    // A material size of 4 gives a stool size of 6, which Init passes on as the box's half-extent,
    // so the box is 12 wide and 12 high.
    PlaceAs(kKind, position, depthLevel, kSizeShare * size);
}

bool CJumpStool::CreateBody(glm::vec2 position, float size, Tumble::Physics::FixtureMaterial material) {
    if (!Tumble::Physics::BuildBoxBody(body, b2Vec2(position.x, position.y), b2Vec2(size, size), material,
                                       kBodyFlags)) {
        return false;
    }
    body.SetKind(Tumble::Physics::ContactKind::kGround);
    return true;
}

void CJumpStoolIdleState::Enter(CJumpStool* stool) {
    stool->parameter.stateIndex = CJumpStoolStateStorage::kIdle;
    stool->parameter.counter = stool->RequestEffect(kEffectJumpStoolCreated);
}

void CJumpStoolIdleState::Execute(CJumpStool* stool) {
    stool->ShowOnceAppeared();
    if (stool->PlayerStandsOn(kStandingBand)) {
        stool->ChangeState(CJumpStoolStateStorage::kActive);
    }
}

void CJumpStoolActiveState::Enter(CJumpStool* stool) {
    stool->parameter.stateIndex = CJumpStoolStateStorage::kActive;
    // Without a running player the jump is skipped, but the stool still springs and finishes.
    if (CPlayer* player = RunningPlayer()) {
        player->parameter.highJumpRequest = 1;
    }
    stool->parameter.counter = stool->RequestEffect(kEffectStoolSprung);
    stool->drawable.visible = false;
}

void CJumpStoolActiveState::Execute(CJumpStool* stool) {
    stool->ActiveExecute();
}
