/*
 * Joins an animated model, a pair of physics sensors and a state machine into one enemy. Place
 * must run before Init, which loads the model, builds the body at the placed position and then
 * starts the states. On an update the current state sets the body's velocity and reads its
 * position back, after which Update notes new contacts in flags that the states consult on their
 * next run. Effects and depth focus go through shared objects, and the state objects themselves
 * are shared between enemies.
 */
#include "game/adversary/enemy.hpp"

#include "engine/data/csv_table.hpp"
#include "engine/graphics/depth_of_field.hpp"
#include "game/adversary/depth_of_field_focus.hpp"
#include "game/adversary/enemy_states.hpp"
#include "game/effect/effect_manager.hpp"
#include "game/effect/effect_request.hpp"
#include "game/game_state.hpp"
#include "game/physics/body_builders.hpp"
#include "game/physics/body_fixture.hpp"
#include "game/physics/collision_filter_table.hpp"
#include "game/physics/contact_kind.hpp"
#include "game/physics/shape_builders.hpp"
#include "game/player/chara_scale.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <cmath>
#include <iostream>
#include <system_error>

namespace {

constexpr const char* kModel = "Enemy";
constexpr std::int32_t kFirstClip = 0;
constexpr float kFirstClipTimeStep = 0.4f;
constexpr std::size_t kEnemyScaleCell = 1;
constexpr float kUnscaled = 1.0f;

/// Weightless and frictionless: the body is never pushed, only moved by the states.
constexpr Tumble::Physics::FixtureMaterial kSensorMaterial{0.0f, 0.0f, 0.0f};
constexpr Tumble::Physics::BodyFlags kUpright{true, true};
/// A small sensor at the feet, and the sensor that meets the player and the items: a 4 × 4 box
/// centred 3 above the feet.
constexpr glm::vec2 kFeetHalfSize{0.1f, 0.1f};
// With the half size below, the box spans x from -2 to 2 and y from 1 to 5 relative to the body's
// origin.
constexpr glm::vec2 kTouchBoxOffset{0.0f, 3.0f};
constexpr glm::vec2 kTouchBoxHalfSize{2.0f, 2.0f};

b2Vec2 ToBox2D(glm::vec2 vector) {
    return b2Vec2(vector.x, vector.y);
}

// The error_code overload does not throw on a file system error; such a path counts as missing.
bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// Accepts null, so the result of a fixture lookup or of AddFixture can be passed straight in.
void MarkSensor(Tumble::Physics::BodyFixture* holder) {
    if (holder != nullptr && holder->fixture != nullptr) {
        holder->fixture->SetSensor(true);
    }
}

} // namespace

float ReadEnemyScale(const std::filesystem::path& path, bool& fallbackSaid) {
    const char* problem = nullptr;
    float scale = kUnscaled;
    if (!Exists(path)) {
        problem = "is missing";
    } else {
        const CsvTable table(path);
        const CsvCell& cell = table.CellAt(kEnemyScaleCell);
        // The size is tested before the value, so the cell is judged only when the table really
        // has a cell 1.
        if (table.cells.size() <= kEnemyScaleCell) {
            problem = "holds fewer than two cells";
        } else if (!std::isfinite(cell.value) || cell.value <= 0.0f) {
            // The finite test is needed beside the comparison, because a NaN compares false with 0
            // and would pass as a scale.
            problem = "has no positive number in cell 1";
        } else {
            scale = cell.value;
        }
    }
    // The scale falls back to 1 on each failure; only the message depends on the flag.
    if (problem != nullptr && !fallbackSaid) {
        fallbackSaid = true;
        std::cerr << "quillowby: " << path.string() << " " << problem
                  << "; enemies are drawn unscaled (scale 1)\n";
    }
    return scale;
}

// The body and the state machine are left out on purpose: the machine is tied to the enemy it was
// made for, so a clone needs its own from Init.
Enemy::Enemy(const Enemy& other)
    : C3DElementBase(other), position(other.position), wanderType(other.wanderType), jumpType(other.jumpType),
      touchedPlayer(other.touchedPlayer), touchedItem(other.touchedItem), removeFlag(other.removeFlag),
      waitDuration(other.waitDuration), wanderDuration(other.wanderDuration), stateTimer(other.stateTimer),
      focusDepth(other.focusDepth) {}

// Covers an enemy destroyed without Uninit, so that the draw list keeps no pointer to it.
Enemy::~Enemy() {
    RemoveFromDrawer();
}

std::unique_ptr<Enemy> Enemy::Clone() const {
    return std::make_unique<Enemy>(*this);
}

// A row with y 10 puts the enemy at y 15. Call it before Init, which copies the position into the
// model and the body.
void Enemy::Place(const CharacterPlacementRow& row) {
    position = glm::vec3(row.x, row.y + kPlacementRaise, row.z);
    wanderType = row.wanders;
    jumpType = row.jumps;
}

void Enemy::Init() {
    body.Load(kModel);
    PlayClip(kFirstClip, kFirstClipTimeStep);
    if (body.controllerRecord) {
        body.controllerRecord->loop = true;
    }
    // The physics body is two-dimensional, so the depth has to be handed over separately.
    body.drawZ = position.z;
    body.SetPosition(position);
    // Every enemy reads the table afresh; the fallback is said once for the whole game.
    static bool scaleFallbackSaid = false;
    const float scale = ReadEnemyScale(kCharaScalePath, scaleFallbackSaid);
    body.SetScale(scale, scale, scale);

    BuildBody();

    // The states drive the clip and the body, so the machine is made after both are set up.
    stateMachine = std::make_unique<CElementStateMachine<Enemy>>(this);
    stateMachine->Start(EnsureStateStorage<EnemyStateStorage>().GetState(EnemyState::kWait));
    AddToDrawer();
    body.shader = Karst::DirectX::Shader::DepthOfField::Instance();
}

// If the first box cannot be built, the enemy goes on without sensors, and SetVelocity and
// ReadBackPosition then do nothing.
void Enemy::BuildBody() {
    if (!Tumble::Physics::BuildBoxBody(body, b2Vec2(position.x, position.y), ToBox2D(kFeetHalfSize), kSensorMaterial,
                                       kUpright)) {
        return;
    }
    MarkSensor(body.GetFixture(0));
    if (b2Body* physics = body.GetBody()) {
        // Kinematic rather than static, so the velocities the wander and jump steps set move it,
        // while nothing the enemy meets can push it.
        physics->SetType(b2_kinematicBody);
        // Box2D makes contacts only when at least one of the two bodies is dynamic, so this
        // kinematic body notices dynamic bodies and no others.
        physics->SetFixedRotation(true);
        physics->ResetMassData();
    }
    auto touchBox = std::make_unique<Tumble::Physics::BodyFixture>();
    if (Tumble::Physics::MakeBox(*touchBox, ToBox2D(kTouchBoxOffset), ToBox2D(kTouchBoxHalfSize), kSensorMaterial)) {
        // The body takes ownership of the box here, and the sensor flag is set through the pointer
        // AddFixture returns.
        MarkSensor(body.AddFixture(std::move(touchBox)));
    }
    body.SetKind(Tumble::Physics::ContactKind::kEnemy);
    body.ApplyFilter(Tumble::Physics::FilterEntry::kEnemy);
}

void Enemy::Uninit() {
    RemoveFromDrawer();
}

// The state runs before contacts are read, so a touch noted in this update is acted on in the next
// one.
void Enemy::Update() {
    if (stateMachine) {
        stateMachine->Update();
    }
    focusDepth = gameState.playerPosition.z;
    // Counts after the state has run: the first update after Init sees 0 and leaves 1, which
    // matters to the limits the states compare against.
    ++stateTimer;
    const std::int32_t touching = body.GetTouchingKinds();
    // The flags are only ever set here, so a brief contact is remembered after it ends; clearing
    // touchedPlayer is left to the faint state.
    if ((touching & Tumble::Physics::ContactKind::kItem) != 0) {
        touchedItem = true;
    }
    if ((touching & Tumble::Physics::ContactKind::kPlayer) != 0) {
        touchedPlayer = true;
    }
    // Comes after the state, so the position it has just read back is the one used here and for
    // the view depth.
    body.SetPosition(position);
    UpdateViewDepth(position);
}

void Enemy::Draw() {
    SetDepthOfFieldFocus(focusDepth);
    body.Draw();
}

void Enemy::ChangeState(std::int32_t index) {
    // An index without a state gives null, and the enemy then stays in its current state.
    if (CElementStateBase<Enemy>* state = EnsureStateStorage<EnemyStateStorage>().GetState(index);
        state != nullptr && stateMachine) {
        stateMachine->ChangeState(state);
    }
}

void Enemy::SetVelocity(glm::vec2 velocity) {
    if (b2Body* physics = body.GetBody()) {
        physics->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
    }
}

// Needed after physics has moved the body: without it, Update would go on using the old position.
void Enemy::ReadBackPosition() {
    if (const b2Body* physics = body.GetBody()) {
        position.x = physics->GetPosition().x;
        position.y = physics->GetPosition().y;
    }
}

void Enemy::RequestEffect(EffectType type) const {
    if (EffectManager* effects = EffectManager::Instance()) {
        EffectRequest request;
        request.type = type;
        request.position = position;
        effects->Create(request);
    }
}

void Enemy::PlayClip(std::int32_t clip, float timeStep) {
    body.ChangeAnimation(clip);
    body.timeStep = timeStep;
}
