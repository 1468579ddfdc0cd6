#pragma once

#include "engine/core/singleton.hpp"
#include "game/physics/body_joint.hpp"
#include "game/physics/contact_point.hpp"

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class b2World;

namespace Tumble::Physics::Module {
class Body;
}

// The physics world of the running stage. The stage creates it at start, steps it once per
// frame before its elements update, and deletes it at its end, after its elements. It turns
// Box2D's contact events into the contact record of each fixture, which is how every element
// learns what it touches.
namespace Tumble::Physics::World {

/// The most manifold points one step keeps in `GetContactPoints`.
inline constexpr std::int32_t kMaxContactPoints = 2048;

class Base final : public b2ContactListener, public Karst::Interface::Singleton<Base> {
public:
    /// Creates the Box2D world (gravity (0, −10), sleeping allowed) and its anchor body, and
    /// listens to its contacts. The first world made is the one every body builder uses.
    Base();
    /// Deletes the anchor body and the Box2D world. Bodies and joints still in it (their
    /// elements should have gone first) are left empty rather than dangling, with a message.
    ~Base() override;
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    /// The Box2D world of the running stage, in which the body builders create bodies; null
    /// while no world exists.
    static b2World* CurrentWorld();

    /// Advances the world by 1/`hz` seconds with 10 velocity and 8 position iterations, after
    /// emptying the contact points. Only steps with a positive time counts in `GetStepCount`;
    /// an `hz` of 0 or below advances nothing (with a message) and only updates contacts.
    void Step(float hz);

    /// Counts the new contact in both fixtures' records.
    void BeginContact(b2Contact* contact) override;
    /// Counts the contact's end in both fixtures' records.
    void EndContact(b2Contact* contact) override;
    /// Keeps the contact's manifold points of this step and gives both records the latest point.
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    /// The Box2D world, owned.
    b2World& GetWorld() const { return *world; }
    /// The static anchor at the origin that joints may hold on to; it collides with nothing.
    Module::Body& GetGroundBody() const { return *groundBody; }
    /// Steps taken with a positive time step.
    std::int32_t GetStepCount() const { return stepCount; }
    /// Manifold points kept in the current step, at most `kMaxContactPoints`.
    std::int32_t GetContactPointCount() const { return contactPointCount; }
    /// The manifold points of the current step in the order the solver met them. Their
    /// fixture pointers are valid until a body is destroyed.
    std::span<const ContactPoint> GetContactPoints() const;

private:
    void BuildGroundBody();
    void ReleaseLeftovers();
    void KeepContactPoint(const ContactPoint& point);

    std::unique_ptr<b2World> world;
    std::unique_ptr<Module::Body> groundBody;
    std::int32_t stepCount = 0;
    std::int32_t contactPointCount = 0;
    std::vector<ContactPoint> contactPoints;
    JointDestructionListener jointListener;
    bool reportedBadRate = false;
};

} // namespace Tumble::Physics::World
