/*
 * Flies an undrawn attacking sensor to the right at a fixed launch velocity, with its size and
 * flight time carried in parameter from Place to Init and the fire state.
 */
#include "game/silhouette/air_horn_bullet.hpp"

#include <string>

namespace {

constexpr const char* kBlastTexture = "Resource/Texture/Effect/LayerMoveIn/circle.png";
constexpr Tumble::Physics::FixtureMaterial kHornBulletMaterial{5.0f, 0.0f, 0.0f};
/// Always to the right: the horn's picture faces that way.
constexpr glm::vec2 kHornLaunchVelocity{50.0f, 0.0f};

} // namespace

void CAirHornBullet::Init() {
    const glm::vec3& at = parameter.position;
    CreateItemBoard(std::string(kBlastTexture));
    CreateBody(glm::vec2(at.x, at.y), parameter.size, kHornBulletMaterial);
    MakeAttackingSensor(body);
    // The body has to exist by now, because the fire state's Enter sets the velocity on it.
    StartStateMachine();
    AddToDrawer();
}

void CAirHornBullet::Place(const glm::vec3& position, std::int32_t depthLevel, float size) {
    PlaceAs(kKind, position, depthLevel, 2.0f * size);
    // Set here and not on entering the fire state, which leaves the counter alone.
    parameter.counter = kFlightFrames;
}

void CAirHornBulletFireState::Enter(CAirHornBullet* bullet) {
    bullet->parameter.stateIndex = CAirHornBulletStateStorage::kFire;
    CSilhouetteItemBase::SetVelocityOf(bullet->body, kHornLaunchVelocity);
}

void CAirHornBulletFireState::Execute(CAirHornBullet* bullet) {
    bullet->BulletExecute();
}
