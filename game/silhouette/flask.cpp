/*
 * Runs the flask through two states that share one counter: the idle state counts it down as a
 * fuse, and the active state spawns the bullet and reloads the counter with the time left to
 * linger.
 */
#include "game/silhouette/flask.hpp"

#include "game/game_state.hpp"
#include "game/silhouette/item_spawning.hpp"

#include <string>

void CFlask::Init() {
    StartStateMachine();
    ++gameState.flasksMade;
}

void CFlask::Place(const glm::vec3& position, std::int32_t depthLevel, float size) {
    PlaceAs(kKind, position, depthLevel, size);
    // Added to the position PlaceAs has just set: size 4 at y 10 gives 12, and the bullet starts
    // from that raised point.
    parameter.position.y += size / 2.0f;
    parameter.counter = kFuseFrames;
}

void CFlaskIdleState::Enter(CFlask* flask) {
    flask->parameter.stateIndex = CFlaskStateStorage::kIdle;
    flask->RequestEffect(kEffectFlaskCreated);
}

void CFlaskIdleState::Execute(CFlask* flask) {
    if (flask->CountDown()) {
        flask->ChangeState(CFlaskStateStorage::kActive);
    }
}

void CFlaskActiveState::Enter(CFlask* flask) {
    SilhouetteItemParameter& parameter = flask->parameter;
    parameter.stateIndex = CFlaskStateStorage::kActive;
    parameter.counter = CSilhouetteItemBase::LatestEffectDuration();
    SpawnItem(std::string(ItemPrototypeName(kItemFlaskBullet)), parameter.position, parameter.depthLevel,
              parameter.size);
}

void CFlaskActiveState::Execute(CFlask* flask) {
    flask->ActiveExecute();
}
