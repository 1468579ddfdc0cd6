/*
 * Swings a ball on a Box2D rope below a fixed point and hangs a picture from that point. While the
 * pendulum is in play its states copy the ball's place into the parameter and bring the picture
 * into line with it. Entering the front state swaps the ball for a static one, and leaving it
 * swaps back with the saved velocity, so a body's filter does not outlast the swap. Stepping from
 * active to front near a partner spawns a bike and marks both used; the respawn wait removes ball
 * and rope, then rebuilds them.
 */
#include "game/silhouette/pendulum.hpp"

#include "game/element/element_storage.hpp"
#include "game/element/process_wide.hpp"
#include "game/layer/depth_mode_drawing.hpp"
#include "game/physics/body_builders.hpp"
#include "game/physics/collision_filter_table.hpp"
#include "game/physics/contact_kind.hpp"
#include "game/silhouette/item_spawning.hpp"
#include "game/silhouette/silhouette_item.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace {

/// The fixed point hangs this far above the placement.
constexpr float kAnchorHeight = 40.0f;
constexpr float kAnchorRadius = 0.1f;
/// How far to its swing side the ball starts.
constexpr float kSwingStartOffset = 15.0f;
/// Heavy and fully elastic, so the swing keeps its height.
constexpr Tumble::Physics::FixtureMaterial kSwingingBall{1000.0f, 1.0f, 0.0f};
/// Weightless: a body of it is static.
constexpr Tumble::Physics::FixtureMaterial kFixedPendulum{0.0f, 0.0f, 0.0f};
constexpr Tumble::Physics::BodyFlags kPendulumFlags{true, true};
/// The picture is this many ball radii high (half-height per radius).
constexpr float kPictureHalfHeightPerRadius = 4.3217f;
/// The picture hangs from its point one ball radius plus this much above its centre: that point
/// sits at the fixed point, and the picture swings about it.
constexpr float kPicturePivotAboveRadius = 20.0f;

CPendulumStateStorage& PendulumStates() {
    return EnsureStateStorage<CPendulumStateStorage>();
}

} // namespace

// Members of this class that are not named here start at their defaults, so a clone has no rope or
// running states until its own Init.
CPendulum::CPendulum(const CPendulum& other) : CSilhouetteObjectBase(other), savedVelocity(other.savedVelocity) {}

CPendulum::~CPendulum() = default;

std::unique_ptr<CSilhouetteObjectBase> CPendulum::Clone() const {
    return std::make_unique<CPendulum>(*this);
}

// A row with z -5 gives swing side 1, so the ball starts to the right; a z of exactly 0 leaves the
// side as it was.
void CPendulum::Place(const ObjectPlacementRow& row) {
    PlaceFromRow(row, kBallRadius, 0.0f);
    // The sign of the row's z says which way the ball first swings.
    if (row.z < 0.0f) {
        parameter.swingSide = 1.0f;
    } else if (row.z > 0.0f) {
        parameter.swingSide = -1.0f;
    }
}

void CPendulum::CreateBody(glm::vec2 position, float size, Tumble::Physics::FixtureMaterial material) {
    if (Tumble::Physics::BuildCircleBody(body, b2Vec2(position.x, position.y), size, material,
                                         kPendulumFlags)) {
        body.SetKind(Tumble::Physics::ContactKind::kGround);
    }
}

void CPendulum::Init() {
    // Taken before the ball is moved aside, so the fixed point stays above the placement. Placed
    // at (0, 0) with swing side 1, the point is at (0, 40) and the ball starts at (15, 0).
    const glm::vec3 anchor = parameter.position + glm::vec3(0.0f, kAnchorHeight, 0.0f);
    if (Tumble::Physics::BuildCircleBody(anchorBody, b2Vec2(anchor.x, anchor.y), kAnchorRadius,
                                         kFixedPendulum, kPendulumFlags)) {
        // As a sensor the fixed point pushes nothing away that passes through it.
        anchorBody.GetFixture(0)->fixture->SetSensor(true);
    }
    parameter.position.x += kSwingStartOffset * parameter.swingSide;
    MakeSwingingBall(glm::vec2(parameter.position));

    Karst::DirectX::Primitive::BoardSizeRecord size;
    size.halfWidth = parameter.size;
    size.halfHeight = parameter.size * kPictureHalfHeightPerRadius;
    drawable.CreateBoard(parameter.texturePath, size, anchor, 0, 0.0f);
    // The drawer draws the pendulum inside the depth-of-field capture.
    drawable.autoDraw = false;
    drawable.pivotOffset = glm::vec3(0.0f, parameter.size + kPicturePivotAboveRadius, 0.0f);

    // The rope must be on before the start: entering the front state freezes the ball and drops
    // the rope, and joining later would tie a frozen ball.
    JoinRope();
    stateMachine = std::make_unique<CElementStateMachine<CPendulum>>(this);
    stateMachine->Start(PendulumStates().GetState(parameter.stateIndex));
    AddToDrawer();
}

void CPendulum::Uninit() {
    rope.reset();
    RemoveFromDrawer();
    stateMachine.reset();
}

void CPendulum::Update() {
    if (stateMachine) {
        stateMachine->Update();
    }
    UpdateViewDepth(drawable.Position());
}

void CPendulum::Draw() {
    DrawWithDepthMode(parameter.drawMode, drawable);
}

// Copies x and y only; z belongs to the depth handling and stays as it is.
void CPendulum::FollowBall() {
    if (const b2Body* ball = body.GetBody()) {
        parameter.position.x = ball->GetPosition().x;
        parameter.position.y = ball->GetPosition().y;
    }
}

// Changes only z. The picture's x and y stay at the fixed point, since the swing is shown by
// turning it, not by moving it.
void CPendulum::KeepPictureAtDepth() {
    glm::vec3 picture = drawable.Position();
    picture.z = parameter.position.z;
    drawable.SetPosition(picture);
}

void CPendulum::TurnPictureWithRope() {
    drawable.rotation = glm::vec3(RopeAngle(), 0.0f, 0.0f);
    drawable.SetRotation(drawable.rotation);
}

// The rope's angle from straight down in radians, positive when the ball is to the right, and 0
// when a body is missing or both are at one point. A ball 15 right and 40 below gives acos(40 /
// 42.72), about 0.36.
float CPendulum::RopeAngle() const {
    const b2Body* ball = body.GetBody();
    const b2Body* anchor = anchorBody.GetBody();
    if (ball == nullptr || anchor == nullptr) {
        return 0.0f;
    }
    const b2Vec2 hanging = ball->GetPosition() - anchor->GetPosition();
    const float length = hanging.Length();
    if (length <= 0.0f) {
        return 0.0f;
    }
    // Rounding can push the ratio just past 1, where acos would return NaN; the clamp prevents
    // that. acos has no sign, so the side comes from x.
    const float angle = std::acos(std::clamp(-hanging.y / length, -1.0f, 1.0f));
    return hanging.x < 0.0f ? -angle : angle;
}

// Place and velocity are read first, because destroying the body loses both. The weightless
// replacement is static and holds the ball where it was.
void CPendulum::Freeze() {
    FollowBall();
    if (const b2Body* ball = body.GetBody()) {
        savedVelocity = glm::vec2(ball->GetLinearVelocity().x, ball->GetLinearVelocity().y);
    }
    // Box2D destroys a body's joints along with the body, so the rope is let go while its joint
    // still exists.
    rope.reset();
    body.Destroy();
    CreateBody(glm::vec2(parameter.position), parameter.size, kFixedPendulum);
}

// Freeze has already dropped the rope, so only the static ball has to go. The new ball needs a
// filter again, which the active and back states set on entry.
void CPendulum::Unfreeze() {
    FollowBall();
    body.Destroy();
    MakeSwingingBall(glm::vec2(parameter.position));
    JoinRope();
    if (b2Body* ball = body.GetBody()) {
        ball->SetLinearVelocity(b2Vec2(savedVelocity.x, savedVelocity.y));
    }
}

// Keeps the fixed point for the next rope, and the state machine, which still has to run the
// respawn countdown.
void CPendulum::LeavePlay() {
    rope.reset();
    body.Destroy();
    RemoveFromDrawer();
}

// Picks one partner by distance in x, y and z, then tests its reach in x and y alone. If that
// partner is too far away no other is tried. Both pendulums are marked used only when a bike is
// asked for.
bool CPendulum::MakeBikeWithNearestPartner() {
    const CElementStorage* storage = ProcessWide<CElementStorage>::Instance();
    if (storage == nullptr || !storage->silhouetteObjects) {
        return false;
    }
    CSilhouetteObjectBase* nearest = nullptr;
    float nearestSquared = std::numeric_limits<float>::infinity();
    for (CSilhouetteObjectBase* other : storage->silhouetteObjects->live) {
        if (other == this || other->parameter.pairingGroup != parameter.pairingGroup || !other->IsInPlay()) {
            continue;
        }
        const glm::vec3 apart = other->parameter.position - parameter.position;
        const float squared = glm::dot(apart, apart);
        // A strict comparison, so of two equally near partners the first in the list wins.
        if (squared < nearestSquared) {
            nearestSquared = squared;
            nearest = other;
        }
    }
    if (nearest == nullptr ||
        glm::distance(glm::vec2(nearest->parameter.position), glm::vec2(parameter.position)) >=
            kBikeReachInRadii * parameter.size) {
        return false;
    }
    const glm::vec3 between = (parameter.position + nearest->parameter.position) * 0.5f;
    SpawnItem(std::string(ItemPrototypeName(kItemBike)), between, PlayerLevel(), parameter.size);
    parameter.usedFlag = 1;
    nearest->parameter.usedFlag = 1;
    return true;
}

void CPendulum::Respawn() {
    // Puts the pendulum back at its respawn place and yields the state to start in; the sideways
    // start is then added again as in Init.
    const std::int32_t next = RestoreRespawnPlace();
    parameter.position.x += kSwingStartOffset * parameter.swingSide;
    MakeSwingingBall(glm::vec2(parameter.position));
    // The rope goes on before the state is entered, so a pendulum that comes back in front of
    // the player freezes on it like any other.
    JoinRope();
    parameter.stateIndex = next;
    stateMachine->Start(PendulumStates().GetState(next));
    TurnPictureWithRope();
    AddToDrawer();
}

void CPendulum::ChangeState(std::int32_t index) {
    stateMachine->ChangeState(PendulumStates().GetState(index));
}

void CPendulum::MakeSwingingBall(glm::vec2 position) {
    CreateBody(position, parameter.size, kSwingingBall);
}

void CPendulum::JoinRope() {
    rope = Tumble::Physics::JoinBodies(body, anchorBody);
}

void CPendulumFrontState::Enter(CPendulum* pendulum) {
    pendulum->parameter.stateIndex = SilhouetteObjectState::kFront;
    pendulum->parameter.drawMode = static_cast<std::int32_t>(DepthMode::Front);
    pendulum->Freeze();
    // Must follow Freeze, which replaces the body; a filter set earlier would go with the old one.
    pendulum->body.ApplyFilter(Tumble::Physics::FilterEntry::kInFrontOfPlayer);
}

void CPendulumFrontState::Execute(CPendulum* pendulum) {
    pendulum->FollowPlayerDepth();
    pendulum->FollowBall();
    pendulum->KeepPictureAtDepth();
    SettleFrom(*pendulum, SilhouetteObjectState::kFront);
}

void CPendulumFrontState::Exit(CPendulum* pendulum) {
    pendulum->Unfreeze();
}

void CPendulumActiveState::Enter(CPendulum* pendulum) {
    pendulum->parameter.stateIndex = SilhouetteObjectState::kActive;
    pendulum->parameter.drawMode = static_cast<std::int32_t>(DepthMode::Active);
    pendulum->body.ApplyFilter(Tumble::Physics::FilterEntry::kPlayerLevel);
    if (b2Body* ball = pendulum->body.GetBody()) {
        // A ball that has come to rest may be asleep, and Box2D does not move sleeping bodies.
        ball->SetAwake(true);
    }
}

void CPendulumActiveState::Execute(CPendulum* pendulum) {
    pendulum->FollowPlayerDepth();
    pendulum->FollowBall();
    pendulum->KeepPictureAtDepth();
    pendulum->TurnPictureWithRope();
    // The player has just stepped behind it. A bike leaves the pendulum used: it goes to its
    // respawn wait in the next frame. Without one it freezes in front of the player.
    if (pendulum->NextStateIndex() == SilhouetteObjectState::kFront && pendulum->MakeBikeWithNearestPartner()) {
        // Leaves before SettleFrom, so the used pendulum does not also enter the front state and
        // freeze in this frame.
        return;
    }
    SettleFrom(*pendulum, SilhouetteObjectState::kActive);
}

void CPendulumBackState::Enter(CPendulum* pendulum) {
    pendulum->parameter.stateIndex = SilhouetteObjectState::kBack;
    pendulum->parameter.drawMode = static_cast<std::int32_t>(DepthMode::Back);
    // However far behind: pendulums behind the player swing among themselves only.
    pendulum->body.ApplyFilter(Tumble::Physics::FilterEntry::kPendulumBack);
}

// The ball keeps swinging here, but unlike in the other two states in play the depth does not
// follow the player.
void CPendulumBackState::Execute(CPendulum* pendulum) {
    pendulum->FollowBall();
    pendulum->KeepPictureAtDepth();
    pendulum->TurnPictureWithRope();
    SettleFrom(*pendulum, SilhouetteObjectState::kBack);
}

void CPendulumWaitRespawnState::Enter(CPendulum* pendulum) {
    pendulum->LeavePlay();
    pendulum->parameter.respawnCountdown = CSilhouetteObjectBase::kRespawnFrames;
    pendulum->parameter.stateIndex = SilhouetteObjectState::kWaitRespawn;
}

void CPendulumWaitRespawnState::Execute(CPendulum* pendulum) {
    // Counts down before testing, so a countdown of 3 respawns on the third call.
    if (--pendulum->parameter.respawnCountdown <= 0) {
        pendulum->Respawn();
    }
}
