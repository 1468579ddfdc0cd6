/*
 * Carries out what a boss's states order and keeps its body, model and drawing in step. Each
 * Update runs the current state first, which steers the body through Move and reads its place back
 * into `position`; gravity, focus, item touches and the model's place follow. Place has to come
 * before Init, because Init builds the body at `position`. RunBossPass drives the stage's bosses
 * and deletes those whose state has set removeFlag.
 */
#include "game/adversary/boss.hpp"

#include "engine/graphics/depth_of_field.hpp"
#include "game/adversary/boss_states.hpp"
#include "game/adversary/break_object.hpp"
#include "game/adversary/depth_of_field_focus.hpp"
#include "game/effect/effect_manager.hpp"
#include "game/effect/effect_request.hpp"
#include "game/effect/effect_type.hpp"
#include "game/element/element_storage.hpp"
#include "game/element/family_pass.hpp"
#include "game/game_state.hpp"
#include "game/physics/body_builders.hpp"
#include "game/physics/body_fixture.hpp"
#include "game/physics/contact_kind.hpp"
#include "game/player/player.hpp"
#include "game/silhouette/silhouette_material_factory.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <iostream>
#include <utility>

namespace {

constexpr const char* kBossModel = "Boss";
constexpr std::int32_t kBossFirstClip = 0;
constexpr float kBossFirstClipTimeStep = 1.2f;
constexpr float kBossModelScale = 2.5f;

/// Light and frictionless, so the body is dynamic and follows the velocities the states set;
/// as a sensor it pushes nothing.
constexpr Tumble::Physics::FixtureMaterial kBossHoverMaterial{0.1f, 0.0f, 0.0f};
constexpr Tumble::Physics::BodyFlags kBossUpright{true, true};
constexpr glm::vec2 kBossBodyHalfSize{15.0f, 20.0f};

/// Until the papier-mâché boss comes the model is focused in front of the arena, keeping the
/// boss sharp whatever level the player stands on.
constexpr float kBossArenaFocusDepth = -5.0f;

/// Drops fall from this far below the boss's centre.
constexpr float kBossDropBelow = 3.0f;
/// A breakable object's half width and half height.
constexpr glm::vec2 kBossBreakObjectSize{1.0f, 3.0f};
constexpr const char* kBossDroppedMaterial = "TriangleMaterial";

} // namespace

// The members are listed by hand because the state machine pointer cannot be copied. A field added
// to Boss has to be added here too, or clones get its default value.
Boss::Boss(const Boss& other)
    : C3DElementBase(other), homePosition(other.homePosition), position(other.position),
      touchedItem(other.touchedItem), removeFlag(other.removeFlag), dropsPerTriangle(other.dropsPerTriangle),
      dropCount(other.dropCount), focusDepth(other.focusDepth) {}

Boss::~Boss() {
    RemoveFromDrawer();
}

std::unique_ptr<Boss> Boss::Clone() const {
    return std::make_unique<Boss>(*this);
}

void Boss::Place(const glm::vec3& point) {
    homePosition = point;
    position = point;
}

void Boss::Init() {
    body.Load(kBossModel);
    PlayClip(kBossFirstClip, kBossFirstClipTimeStep);
    body.drawZ = position.z;
    body.SetPosition(position);
    body.SetScale(kBossModelScale, kBossModelScale, kBossModelScale);
    body.shader = Karst::DirectX::Shader::DepthOfField::Instance();
    body.drawPass = Karst::DirectX::Shader::DepthOfField::kSkinnedPass;

    // The body has to exist before the first state starts, because Move does nothing without one.
    BuildBody();

    stateMachine = std::make_unique<CElementStateMachine<Boss>>(this);
    stateMachine->Start(EnsureStateStorage<BossStateStorage>().GetState(BossState::kPop));
    AddToDrawer();
}

void Boss::BuildBody() {
    if (!Tumble::Physics::BuildBoxBody(body, b2Vec2(position.x, position.y), b2Vec2(kBossBodyHalfSize.x, kBossBodyHalfSize.y),
                                       kBossHoverMaterial, kBossUpright)) {
        return;
    }
    body.SetKind(Tumble::Physics::ContactKind::kBoss);
    // The filter stays the default one: the boss meets the items' attacking bodies.
    if (Tumble::Physics::BodyFixture* holder = body.GetFixture(0); holder != nullptr && holder->fixture != nullptr) {
        holder->fixture->SetSensor(true);
    }
}

void Boss::Uninit() {
    RemoveFromDrawer();
}

// The state goes first so that the `position` and removeFlag it sets take effect in the same
// frame. A touch noted further down is seen by the state only in the next Update.
void Boss::Update() {
    if (stateMachine) {
        stateMachine->Update();
    }
    if (b2Body* physics = body.GetBody()) {
        // Cancels the world's pull, so the boss hovers wherever the states leave it.
        const b2Vec2 gravity = physics->GetWorld()->GetGravity();
        // The upward force equals the weight: with mass 2 and a gravity of -10 it is +20, which
        // leaves no net pull. Box2D by default clears forces after a step, so it is applied again
        // every frame.
        physics->ApplyForce(b2Vec2(gravity.x, -physics->GetMass() * gravity.y), physics->GetPosition(), true);
    }
    focusDepth = gameState.hariboteTriggered ? gameState.playerPosition.z : kBossArenaFocusDepth;
    // Never cleared here, so a touch during the descent, which no rule of that state looks at, is
    // kept until BossWaitState answers it.
    if ((body.GetTouchingKinds() & Tumble::Physics::ContactKind::kItem) != 0) {
        touchedItem = true;
    }
    if (removeFlag) {
        Uninit();
    } else {
        body.SetPosition(position);
        UpdateViewDepth(position);
    }
}

void Boss::Draw() {
    SetDepthOfFieldFocus(focusDepth);
    body.Draw();
}

void Boss::ChangeState(std::int32_t index) {
    if (CElementStateBase<Boss>* state = EnsureStateStorage<BossStateStorage>().GetState(index);
        state != nullptr && stateMachine) {
        stateMachine->ChangeState(state);
    }
}

// Box2D applies the velocity in the next world step, so the place copied here is where the last
// step left the body, not yet the effect of this call. The body is flat, so z keeps its placed
// value.
void Boss::Move(glm::vec2 velocity) {
    if (b2Body* physics = body.GetBody()) {
        physics->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
        position.x = physics->GetPosition().x;
        position.y = physics->GetPosition().y;
    }
}

void Boss::PlayClip(std::int32_t clip, float timeStep) {
    PlayClip(clip);
    body.timeStep = timeStep;
}

void Boss::PlayClip(std::int32_t clip) {
    body.ChangeAnimation(clip);
    if (body.controllerRecord) {
        body.controllerRecord->loop = true;
    }
}

// With dropsPerTriangle at 5, the first five drops are breakable objects and the sixth is a
// triangle. The count then restarts at 1, so four objects fall before the next one: triangles are
// drops 6, 11, 16 and so on. The count belongs to the boss and carries over from one sweep to the
// next.
void Boss::Drop() {
    if (dropCount < dropsPerTriangle) {
        DropBreakObjectBelow();
        ++dropCount;
    } else {
        DropTriangleBelow();
        // The triangle counts as the first drop of the next round.
        dropCount = 1;
    }
}

void Boss::DropBreakObjectBelow() const {
    DropBreakObject(glm::vec3(position.x, position.y - kBossDropBelow, position.z), kBossBreakObjectSize);
}

// An early return still uses up the turn, since Drop resets its count whether or not a triangle
// was made. A finished triangle is owned by the stage's live materials.
void Boss::DropTriangleBelow() const {
    CElementStorage* storage = ProcessWide<CElementStorage>::Instance();
    if (storage == nullptr || !storage->materials) {
        std::cerr << "quillowby: the stage keeps no materials; the boss drops no triangle\n";
        return;
    }
    std::unique_ptr<CSilhouetteMaterialBase> triangle =
        EnsureFactory<CSilhouetteMaterialFactory>().Create(kBossDroppedMaterial);
    if (!triangle) {
        return;
    }
    // Dropped on the player's level, so the player can always reach it.
    const std::int32_t level = storage->player ? storage->player->parameter.depthLevel : 0;
    triangle->PlaceAt(level, position.x, position.y - kBossDropBelow);
    triangle->Init();
    storage->materials->live.Append(std::move(triangle));
}

void Boss::RequestHitEffect() const {
    if (EffectManager* effects = EffectManager::Instance()) {
        EffectRequest request;
        request.type = kEffectEnemyHit;
        request.position = position;
        request.scale = BossDamageState::kHitEffectScale;
        effects->Create(request);
    }
}

// Reaping comes last, so a boss that finished during this pass has already left the draw list in
// its own Update when it is deleted. A boss arriving in the middle step gets its first Update in
// the next pass.
void RunBossPass(CElementStorage& storage) {
    if (!storage.bosses) {
        return;
    }
    storage.bosses->list.UpdateEach();
    storage.SpawnTriggeredBoss();
    storage.bosses->list.Reap(IsMarkedForRemoval<Boss>);
}

std::int32_t BossHitsSoFar() {
    const auto* states = ProcessWide<BossStateStorage>::Instance();
    if (states == nullptr) {
        return 0;
    }
    // The cast holds only while BossStateStorage::Build lists BossDamageState at the position of
    // BossState::kDamage; reordering one means reordering the other.
    const auto* damage = static_cast<const BossDamageState*>(states->GetState(BossState::kDamage));
    return damage != nullptr ? damage->hits : 0;
}
