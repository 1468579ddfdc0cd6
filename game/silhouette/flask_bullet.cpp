/*
 * Builds the blast as a moving sensor body with one state, which launches it on entry and then
 * runs the shared bullet step.
 */
#include "game/silhouette/flask_bullet.hpp"

namespace {

constexpr Tumble::Physics::FixtureMaterial kFlaskBulletMaterial{1.0f, 0.0f, 0.0f};
constexpr glm::vec2 kFlaskLaunchVelocity{0.0f, 90.0f};

} // namespace

void CFlaskBullet::Init() {
    const glm::vec3& at = parameter.position;
    CreateBody(glm::vec2(at.x, at.y), parameter.size, kFlaskBulletMaterial);
    MakeAttackingSensor(body);
    // The body must exist by now, because entering the fire state sets its velocity.
    StartStateMachine();
    AddToDrawer();
}

void CFlaskBullet::Place(const glm::vec3& position, std::int32_t depthLevel, float size) {
    // A flask of size 4 gives a blast of size 8.
    PlaceAs(kKind, position, depthLevel, 2.0f * size);
    parameter.counter = kFlightFrames;
}

void CFlaskBulletFireState::Enter(CFlaskBullet* bullet) {
    bullet->parameter.stateIndex = CFlaskBulletStateStorage::kFire;
    CSilhouetteItemBase::SetVelocityOf(bullet->body, kFlaskLaunchVelocity);
}

void CFlaskBulletFireState::Execute(CFlaskBullet* bullet) {
    bullet->BulletExecute();
}
