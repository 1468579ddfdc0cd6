/*
 * Runs two separate timelines from Init on. The state machine times the attack by counting frames,
 * while Update counts down the appearance effect and then calls Activate, which starts the screen
 * sequence and drops the box. Neither waits for the other, so changing the length of one does not
 * shift the other.
 */
#include "game/silhouette/nurse_call.hpp"

#include "game/game_state.hpp"
#include "game/layer/layer_effect_manager.hpp"

namespace {

/// The box is as wide as the whole screen and taller than the scene.
constexpr float kBoxSize = 200.0f;
constexpr float kBoxHalfWidthShare = 0.5f;
constexpr float kBoxHalfHeightShare = 2.0f;
/// The box starts this far above the nurse call.
constexpr float kBoxDropHeight = 100.0f;
constexpr glm::vec2 kBoxDropVelocity{0.0f, -50.0f};
constexpr Tumble::Physics::FixtureMaterial kBoxMaterial{1.0f, 0.0f, 0.0f};

} // namespace

void NurseCall::Init() {
    StartStateMachine();
    AddToDrawer();
    ++gameState.stoolsMade;
    activationCountdown = RequestEffect(kEffectNurseCallCreated);
}

void NurseCall::Update() {
    CSilhouetteItem::Update();
    if (activationCountdown < 0) {
        return;
    }
    // A countdown of 3 falls to 0 in the third Update, which activates the call in that same
    // frame. The -1 set afterwards makes later updates return early, so there is no second box.
    if (activationCountdown > 0) {
        --activationCountdown;
    }
    // Without an appearance effect to wait for, the call answers at once.
    if (activationCountdown == 0) {
        Activate();
        activationCountdown = -1;
    }
}

void NurseCall::Place(const glm::vec3& position, std::int32_t depthLevel, float size) {
    PlaceAs(kKind, position, depthLevel, size);
    parameter.counter = 0;
}

// Builds on `secondBody`, not the item's usual body. A size of 200 gives half-extents of 100 and
// 400.
bool NurseCall::CreateBody(glm::vec2 position, float size, Tumble::Physics::FixtureMaterial material) {
    return Tumble::Physics::BuildBoxBody(secondBody, b2Vec2(position.x, position.y),
                                         b2Vec2(size * kBoxHalfWidthShare, size * kBoxHalfHeightShare),
                                         material, kBodyFlags);
}

void NurseCall::Activate() {
    // Without a layer effect manager only the screen sequence is skipped; the box still falls.
    if (LayerEffectManager* layerEffects = LayerEffectManager::Instance()) {
        layerEffects->StartNurseCall();
    }
    const glm::vec3& at = parameter.position;
    CreateBody(glm::vec2(at.x, at.y + kBoxDropHeight), kBoxSize, kBoxMaterial);
    MakeAttackingSensor(secondBody);
    SetVelocityOf(secondBody, kBoxDropVelocity);
}

void NurseCallWaitState::Execute(NurseCall* nurseCall) {
    nurseCall->ChangeState(NurseCallStateStorage::kAttack);
}

void NurseCallAttackState::Enter(NurseCall*) {
    count = 0;
}

void NurseCallAttackState::Execute(NurseCall* nurseCall) {
    if (count > kAttackFrames) {
        nurseCall->ChangeState(NurseCallStateStorage::kEnd);
    }
    ++count;
}
