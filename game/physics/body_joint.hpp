#pragma once

#include <box2d/b2_world_callbacks.h>

#include <memory>

class b2Joint;

namespace Tumble::Physics::Module {
class Body;
}

// A rigid rope between two bodies (the pendulum's ball and its fixed point): the joint and
// the two bodies it holds. The record always tells the truth about its joint: when Box2D
// removes the joint with one of its bodies, or the world goes, `joint` becomes null.
namespace Tumble::Physics {

struct BodyJoint final {
    BodyJoint() = default;
    /// Releases the joint if it still exists.
    ~BodyJoint();
    BodyJoint(const BodyJoint&) = delete;
    BodyJoint& operator=(const BodyJoint&) = delete;

    /// The Box2D joint; null once released or removed with a body.
    b2Joint* joint = nullptr;
    Module::Body* bodyA = nullptr;
    Module::Body* bodyB = nullptr;
};

/// Joins the two bodies by a distance joint anchored at their positions, whose length stays
/// the distance they have now; the two bodies still collide with each other. Null, with a
/// message, when a body has no Box2D body, the two share one or live in different worlds.
std::unique_ptr<BodyJoint> JoinBodies(Module::Body& bodyA, Module::Body& bodyB);
/// Destroys the record's joint in its world, if it still has one, and clears `joint`. A null record is
/// ignored.
void ReleaseJoint(BodyJoint* joint);
/// Clears the record of a joint that Box2D is about to free on its own.
void ForgetJoint(b2Joint& joint);

/// Installed in the world so records learn when Box2D removes their joint with a body.
class JointDestructionListener final : public b2DestructionListener {
public:
    /// Clears the joint's record.
    void SayGoodbye(b2Joint* joint) override;
    /// Nothing: a fixture's holder goes with its body.
    void SayGoodbye(b2Fixture* fixture) override;
};

} // namespace Tumble::Physics
