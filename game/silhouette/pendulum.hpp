#pragma once

#include "game/element/element_state_base.hpp"
#include "game/element/element_state_machine.hpp"
#include "game/element/element_state_storage.hpp"
#include "game/physics/body_joint.hpp"
#include "game/silhouette/silhouette_object.hpp"

#include <glm/vec2.hpp>
#include <memory>

// A heavy ball swinging on a rigid rope from a fixed point. Two pendulums hanging close together
// are the silhouette of two wheels: when the player steps behind them they make a bike. In front
// of the player the ball freezes where it is, and swings on from there when the player comes
// back in front of it.
class CPendulum final : public CSilhouetteObjectBase {
public:
    /// The ball's radius.
    static constexpr float kBallRadius = 6.0f;
    /// Two objects closer than this many ball radii (2-D, between their positions) make a bike.
    static constexpr float kBikeReachInRadii = 2.5f;

    CPendulum() = default;
    /// A clone copies the placement only; its bodies, picture and machine are made by its Init.
    CPendulum(const CPendulum& other);
    ~CPendulum() override;

    /// The fixed point, the ball displaced to its swing side, the picture hung from the fixed
    /// point, the rope, the Active state and the draw list.
    void Init() override;
    /// Releases the rope, leaves the draw list and deletes the state machine.
    void Uninit() override;
    /// Runs the state, then refreshes the view depth from the picture.
    void Update() override;
    /// The picture in the current draw mode.
    void Draw() override;
    /// A new pendulum with this one's placement.
    std::unique_ptr<CSilhouetteObjectBase> Clone() const override;
    /// Placement at the row's position (the ball's lowest point of swing), ball radius 6; a
    /// row z below 0 starts the ball to the right, above 0 to the left, at 0 hanging still.
    void Place(const ObjectPlacementRow& row) override;
    /// A ball of radius `size` at `position`, rotation fixed.
    void CreateBody(glm::vec2 position, float size, Tumble::Physics::FixtureMaterial material) override;

    /// Copies the ball's position into the pendulum's position (x, y); nothing without a ball.
    void FollowBall();
    /// Moves the picture to the object's z at the fixed point.
    void KeepPictureAtDepth();
    /// Turns the picture to the rope's angle from the downward vertical.
    void TurnPictureWithRope();
    /// The rope's angle from the downward vertical, negative while the ball hangs left of the
    /// fixed point; 0 without a ball.
    float RopeAngle() const;
    /// Rebuilds the ball as a static body where it is, off the rope, remembering its velocity.
    void Freeze();
    /// Rebuilds the ball as a swinging body where it is, on the rope, with the velocity it had
    /// when it froze.
    void Unfreeze();
    /// Takes the ball and its rope out of the world and the pendulum out of the draw list.
    void LeavePlay();
    /// When the player has just stepped behind it: looks for the nearest other object of its
    /// group; one within reach makes a bike halfway between them, and both are used. False,
    /// and nothing made, when there is none in reach.
    bool MakeBikeWithNearestPartner();
    /// Back at the placement after the respawn wait: the ball displaced to its swing side, on
    /// its rope, in the state that fits the player's level, in the draw list.
    void Respawn();
    /// Changes to the state at `index` of the pendulum's storage.
    void ChangeState(std::int32_t index);

    /// The rope between the ball and the fixed point; null while released.
    std::unique_ptr<Tumble::Physics::BodyJoint> rope;
    /// The fixed point the rope hangs from.
    Tumble::Physics::Module::MaterialBody anchorBody;
    std::unique_ptr<CElementStateMachine<CPendulum>> stateMachine;
    /// The ball's velocity when it froze.
    glm::vec2 savedVelocity{0.0f};

private:
    void MakeSwingingBall(glm::vec2 position);
    void JoinRope();
};

/// In a level in front of the player: frozen, drawn as a silhouette, in front of the player's
/// level in the filters.
class CPendulumFrontState final : public CElementStateBase<CPendulum> {
public:
    void Enter(CPendulum* pendulum) override;
    void Execute(CPendulum* pendulum) override;
    void Exit(CPendulum* pendulum) override;
};

/// In the player's level: swinging, solid, outlined; stepping behind it may make a bike.
class CPendulumActiveState final : public CElementStateBase<CPendulum> {
public:
    void Enter(CPendulum* pendulum) override;
    void Execute(CPendulum* pendulum) override;
    void Exit(CPendulum*) override {}
};

/// Behind the player's level: swinging, meeting only other pendulums behind the player, however
/// far behind.
class CPendulumBackState final : public CElementStateBase<CPendulum> {
public:
    void Enter(CPendulum* pendulum) override;
    void Execute(CPendulum* pendulum) override;
    void Exit(CPendulum*) override {}
};

/// Out of play after a bike: no ball, no rope, not drawn; respawns when the wait runs out.
class CPendulumWaitRespawnState final : public CElementStateBase<CPendulum> {
public:
    void Enter(CPendulum* pendulum) override;
    void Execute(CPendulum* pendulum) override;
    void Exit(CPendulum*) override {}
};

class CPendulumStateStorage final : public ElementStateStorage<CPendulum> {
public:
    /// Front, Active, Back, WaitRespawn in the indices of SilhouetteObjectState.
    void Build() {
        BuildStates<CPendulumFrontState, CPendulumActiveState, CPendulumBackState, CPendulumWaitRespawnState>();
    }
};
