/*
 * Burns a fuse and then explodes, with both phases timed by the effects they request: the value
 * RequestEffect returns becomes the counter that the state runs down. The idle state only waits,
 * and leaving it takes the bomb off the draw list before the active state builds the blast in
 * secondBody.
 */
#include "game/silhouette/bomb.hpp"

#include "game/game_state.hpp"
#include "game/physics/contact_kind.hpp"

namespace {

/// A solid, dynamic blast: it shoves what it hits as well as striking it.
constexpr Tumble::Physics::FixtureMaterial kBlastMaterial{1.0f, 0.0f, 0.0f};

} // namespace

void CBomb::Init() {
    StartStateMachine();
    AddToDrawer();
    ++gameState.bombsMade;
}

void CBomb::Place(const glm::vec3& position, std::int32_t depthLevel, float size) {
    PlaceAs(kKind, position, depthLevel, 2.0f * size);
    // Raised by the silhouette's size, not the doubled one: size 3 gives a bomb of 6 lifted by 3.
    parameter.position.y += size;
}

void CBombIdleState::Enter(CBomb* bomb) {
    bomb->parameter.stateIndex = CBombStateStorage::kIdle;
    bomb->parameter.counter = bomb->RequestEffect(kEffectBombFuse);
}

void CBombIdleState::Execute(CBomb* bomb) {
    if (bomb->CountDown()) {
        bomb->ChangeState(CBombStateStorage::kActive);
    }
}

void CBombIdleState::Exit(CBomb* bomb) {
    bomb->body.Destroy();
    bomb->RemoveFromDrawer();
}

void CBombActiveState::Enter(CBomb* bomb) {
    SilhouetteItemParameter& parameter = bomb->parameter;
    parameter.stateIndex = CBombStateStorage::kActive;
    parameter.counter = bomb->RequestEffect(kEffectBombExplosion);
    // The radius is fixed, so a larger silhouette moves the blast's centre higher but does not
    // widen it.
    Tumble::Physics::BuildCircleBody(bomb->secondBody, b2Vec2(parameter.position.x, parameter.position.y),
                                     CBomb::kBlastRadius, kBlastMaterial, CSilhouetteItemBase::kBodyFlags);
    bomb->secondBody.SetKind(Tumble::Physics::ContactKind::kItem);
}

void CBombActiveState::Execute(CBomb* bomb) {
    bomb->ActiveExecute();
}
