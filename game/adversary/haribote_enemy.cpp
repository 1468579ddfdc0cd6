/*
 * Builds a minion, tosses it and follows its fall. Init needs the place already set, because model
 * and body both start there; after the toss the physics body leads and Update copies its place
 * back into the element. Contact with the player only hides the minion and shows an effect.
 * Leaving play goes through removeFlag, which is set here and never cleared, and which the stage's
 * list work acts on.
 */
#include "game/adversary/haribote_enemy.hpp"

#include "engine/core/random_numbers.hpp"
#include "engine/graphics/depth_of_field.hpp"
#include "game/adversary/haribote_states.hpp"
#include "game/game_state.hpp"
#include "game/physics/body_builders.hpp"
#include "game/physics/body_fixture.hpp"
#include "game/physics/collision_filter_table.hpp"
#include "game/physics/contact_kind.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <glm/vec2.hpp>

namespace {

constexpr const char* kHariboteEnemyModel = "Enemy";
constexpr std::int32_t kHariboteEnemyFirstClip = 0;
constexpr float kHariboteEnemyTimeStep = 0.4f;
constexpr float kHariboteEnemyScale = 1.5f;
/// Light, so the body is dynamic and falls; as a sensor it pushes nothing.
constexpr Tumble::Physics::FixtureMaterial kHariboteEnemyMaterial{0.1f, 0.0f, 0.0f};
constexpr Tumble::Physics::BodyFlags kHariboteEnemyFlags{true, true};
constexpr glm::vec2 kHariboteEnemyHalfSize{1.0f, 1.0f};
/// The sideways speeds a toss draws from.
constexpr std::int32_t kHariboteTossSpeeds = 8;
/// What bursts a minion on contact: the player alone; an item passes through it.
constexpr std::int32_t kHariboteBursters = Tumble::Physics::ContactKind::kPlayer;

} // namespace

HariboteEnemy::~HariboteEnemy() = default;

std::unique_ptr<HariboteBase> HariboteEnemy::Clone() const {
    return std::make_unique<HariboteEnemy>(*this);
}

void HariboteEnemy::PlaceAtEntry() {
    position = glm::vec3(kEntryX, kEntryY, 0.0f);
}

void HariboteEnemy::Init() {
    body.Load(kHariboteEnemyModel);
    body.ChangeAnimation(kHariboteEnemyFirstClip);
    body.timeStep = kHariboteEnemyTimeStep;
    body.drawZ = position.z;
    body.SetPosition(position);
    body.SetScale(kHariboteEnemyScale, kHariboteEnemyScale, kHariboteEnemyScale);
    BuildBody();

    stateMachine = std::make_unique<CElementStateMachine<HariboteEnemy>>(this);
    stateMachine->Start(EnsureStateStorage<HariboteEnemyStateStorage>().GetState(HariboteEnemyState::kWait));
    AddToDrawer();
    body.shader = Karst::DirectX::Shader::DepthOfField::Instance();
}

void HariboteEnemy::BuildBody() {
    if (!Tumble::Physics::BuildBoxBody(body, b2Vec2(position.x, position.y),
                                       b2Vec2(kHariboteEnemyHalfSize.x, kHariboteEnemyHalfSize.y),
                                       kHariboteEnemyMaterial, kHariboteEnemyFlags)) {
        // Without a body it would hang in the air for good.
        removeFlag = true;
        // Filter, kind and velocity all need the body, so they are skipped. Init still finishes,
        // and the flag set above has the list work take the minion out.
        return;
    }
    body.ApplyFilter(Tumble::Physics::FilterEntry::kHariboteEnemy);
    body.SetKind(Tumble::Physics::ContactKind::kHariboteEnemy);
    if (Tumble::Physics::BodyFixture* holder = body.GetFixture(0);
        holder != nullptr && holder->fixture != nullptr) {
        // Box2D still reports the contacts of a sensor, so the minion can notice the player
        // without being stopped or deflected.
        holder->fixture->SetSensor(true);
    }
    // The remainder runs from 0 to 7, giving speeds from -6 to 1: a remainder of 2 gives -4, 6
    // gives 0 and 7 gives 1. Most tosses therefore drift towards smaller x.
    const float speedX =
        kTossSlowestX + static_cast<float>(Karst::Random::RandomNumber() % kHariboteTossSpeeds);
    body.GetBody()->SetLinearVelocity(b2Vec2(speedX, kTossSpeedY));
}

void HariboteEnemy::Update() {
    if (stateMachine) {
        stateMachine->Update();
    }
    focusDepth = gameState.playerPosition.z;
    // A burst minion stays unseen; the effect shows again in every frame of contact.
    if ((body.GetTouchingKinds() & kHariboteBursters) != 0) {
        body.visible = false;
        // The position is still the one from the last update here, since it is refreshed only at
        // the end.
        RequestEffect(kEffectEnemyHeavyHit, position, 1.0f);
    }
    // Measured on the body's current place, seen or unseen, so a burst minion also ends here. With
    // the player at y = 20 the limit is -10, and reaching it exactly is enough.
    if (body.Position().y <= gameState.playerPosition.y - kFallBelowPlayer) {
        removeFlag = true;
    }
    position = body.Position();
    UpdateViewDepth(position);
}
