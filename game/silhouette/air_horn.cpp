/*
 * Runs a one-shot horn that counts down in its idle state, then leaves the draw list and spawns a
 * separate bullet from its own position, depth level and size. Its board stays invisible
 * throughout, the visible part being the effect requested in Init. The active state does its work
 * on entry and afterwards only runs the shared wait.
 */
#include "game/silhouette/air_horn.hpp"

#include "game/game_state.hpp"
#include "game/silhouette/item_spawning.hpp"

#include <string>

namespace {

constexpr const char* kAirHornTexture = "Resource/Texture/SilhouetteItem/SilhouetteItemAirHorn.png";

} // namespace

void CAirHorn::Init() {
    CreateItemBoard(std::string(kAirHornTexture));
    drawable.visible = false;
    StartStateMachine();
    AddToDrawer();
    ++gameState.airHornsMade;
    RequestEffect(kEffectAirHornCreated);
}

void CAirHorn::Place(const glm::vec3& position, std::int32_t depthLevel, float size) {
    PlaceAs(kKind, position, depthLevel, 2.0f * size);
    parameter.position.y += 2.0f * size;
}

void CAirHornIdleState::Enter(CAirHorn* horn) {
    horn->parameter.stateIndex = CAirHornStateStorage::kIdle;
    horn->parameter.counter = CAirHorn::kWindUpFrames;
}

void CAirHornIdleState::Execute(CAirHorn* horn) {
    if (horn->CountDown()) {
        horn->ChangeState(CAirHornStateStorage::kActive);
    }
}

void CAirHornIdleState::Exit(CAirHorn* horn) {
    horn->body.Destroy();
    horn->RemoveFromDrawer();
}

void CAirHornActiveState::Enter(CAirHorn* horn) {
    const SilhouetteItemParameter& parameter = horn->parameter;
    horn->parameter.stateIndex = CAirHornStateStorage::kActive;
    // The bullet doubles the size once more: a silhouette of size 3 makes a horn of 6 and a blast
    // of 12.
    SpawnItem(std::string(ItemPrototypeName(kItemAirHornBullet)), parameter.position, parameter.depthLevel,
              parameter.size);
}

void CAirHornActiveState::Execute(CAirHorn* horn) {
    horn->ActiveExecute();
}
