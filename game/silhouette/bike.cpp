#include "game/silhouette/bike.hpp"

#include "game/game_state.hpp"
#include "game/physics/collision_filter_table.hpp"
#include "game/physics/contact_kind.hpp"
#include "game/player/player.hpp"

namespace {

constexpr const char* kBikeAnimationFolder = "Resource/Texture/SilhouetteItem/Bike";
/// A heavy wheel, dead and frictionless: the player rides it rather than pushing it away.
constexpr Tumble::Physics::FixtureMaterial kWheelMaterial{1000.0f, 0.0f, 0.0f};
constexpr Tumble::Physics::FixtureMaterial kSensorMaterial{1.0f, 0.0f, 0.0f};
/// The picture is drawn half as large again as the wheel, so it reads as the two wheels the
/// silhouette was made of.
constexpr float kPictureScale = 1.5f;
/// The player stands on the bike with its feet within a fifth of the wheel's radius of the top.
constexpr float kStandingBandShare = 0.2f;
/// Speed the ridden bike gains to the right every frame, with no limit.
constexpr float kRideAcceleration = 1.0f;
/// The rider sits the wheel's radius divided by this above its centre.
constexpr float kSaddleHeightDivisor = 2.5f;

void SetRideRequest(bool riding) {
    if (CPlayer* player = RunningPlayer()) {
        player->parameter.rideRequest = riding ? 1 : 0;
    }
}

} // namespace

void CBike::Init() {
    const glm::vec3& at = parameter.position;
    CreateItemBoard(std::nullopt);
    drawable.LoadFolder(kBikeAnimationFolder);
    if (!drawable.animations.empty()) {
        drawable.animations.front()->loop = true;
    }
    drawable.visible = false;
    drawable.SetScale(kPictureScale, kPictureScale, kPictureScale);
    CreateBody(glm::vec2(at.x, at.y), parameter.size, kWheelMaterial);
    body.ApplyFilter(Tumble::Physics::FilterEntry::kPlayerLevel);
    body.SetKind(Tumble::Physics::ContactKind::kItem);
    StartStateMachine();
    AddToDrawer();
    ++gameState.bikesMade;
}

void CBike::Place(const glm::vec3& position, std::int32_t depthLevel, float size) {
    PlaceAs(kKind, position, depthLevel, size);
    parameter.position.y += size;
}

void CBikeIdleState::Enter(CBike* bike) {
    bike->parameter.stateIndex = CBikeStateStorage::kIdle;
    bike->parameter.counter = bike->RequestEffect(kEffectBikeCreated);
}

void CBikeIdleState::Execute(CBike* bike) {
    CSilhouetteItemBase::SetVelocityOf(bike->body,
                                       glm::vec2(0.0f, CSilhouetteItemBase::VelocityOf(bike->body).y));
    bike->ShowOnceAppeared();
    if (bike->PlayerStandsOn(kStandingBandShare * bike->parameter.size)) {
        bike->ChangeState(CBikeStateStorage::kActive);
    }
}

void CBikeActiveState::Enter(CBike* bike) {
    const SilhouetteItemParameter& parameter = bike->parameter;
    bike->parameter.stateIndex = CBikeStateStorage::kActive;
    SetRideRequest(true);
    Tumble::Physics::BuildBoxBody(bike->secondBody, b2Vec2(parameter.position.x, parameter.position.y),
                                  b2Vec2(parameter.size, parameter.size), kSensorMaterial,
                                  CSilhouetteItemBase::kBodyFlags);
    CSilhouetteItemBase::MakeAttackingSensor(bike->secondBody);
    bike->drawable.visible = true;
}

void CBikeActiveState::Execute(CBike* bike) {
    SilhouetteItemParameter& parameter = bike->parameter;
    const glm::vec2 velocity = CSilhouetteItemBase::VelocityOf(bike->body);
    CSilhouetteItemBase::SetVelocityOf(bike->secondBody, velocity);
    CSilhouetteItemBase::SetVelocityOf(bike->body, glm::vec2(velocity.x + kRideAcceleration, velocity.y));
    CPlayer* player = RunningPlayer();
    // The player clears its request when it jumps off.
    const bool ridden = player != nullptr && player->parameter.rideRequest != 0;
    if (ridden) {
        const glm::vec3& at = parameter.position;
        player->parameter.position = glm::vec3(at.x, at.y + parameter.size / kSaddleHeightDivisor, at.z);
    }
    // Running into an enemy throws the rider off at once, but the bike stays for this frame: the
    // enemies' pass comes after the items', and an enemy only dies of a blow it still feels then.
    if ((bike->secondBody.GetTouchingKinds() & Tumble::Physics::ContactKind::kEnemy) != 0) {
        SetRideRequest(false);
    }
    // Nothing stops a bike in a pit; riding on, it would drag the rider out of every respawn.
    if (parameter.position.y < CPlayer::kFallOutHeight) {
        parameter.removeFlag = 1;
    }
    if (!ridden) {
        parameter.removeFlag = 1;
    }
    if (parameter.removeFlag != 0) {
        SetRideRequest(false);
    }
}
