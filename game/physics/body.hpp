#pragma once

#include "game/physics/body_fixture.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class b2Body;
class b2World;
struct b2BodyDef;

// The physics side of an element: one Box2D body and the fixtures the element gave it.
// Every element that takes part in the simulation owns exactly one (or a class derived from
// it); the builders fill it in the element's Init, and it leaves the world when it is
// destroyed or deleted.
namespace Tumble::Physics::Module {

class Body {
public:
    Body() = default;
    /// A copy starts empty: a Box2D body has exactly one owner, so the clone of an element
    /// builds its own body in its Init.
    Body(const Body& other);
    Body& operator=(const Body&) = delete;
    /// Takes the body out of its world (`Destroy`).
    virtual ~Body();

    /// The world the Box2D body lives in; null while there is none.
    b2World* GetWorld() const { return physicsWorld; }
    /// The Box2D body; null until a builder creates it and after `Destroy`.
    b2Body* GetBody() const { return physicsBody; }
    /// The fixtures in creation order: a fixture's index is its position here.
    const std::vector<std::unique_ptr<BodyFixture>>& GetFixtures() const { return fixtures; }
    /// The holder of fixture `index`, or null when there is no such fixture.
    BodyFixture* GetFixture(std::size_t index) const;

    /// Creates the Box2D body in `world` from the definition. False, and nothing changes,
    /// when this object already has a Box2D body or the world refuses (during a step).
    bool Create(b2World& world, const b2BodyDef& definition);
    /// Turns the holder's shape into a Box2D fixture of this body (not a sensor, default
    /// filter: category 0x0001, mask 0xFFFF, group 0) and keeps the holder. Returns the kept
    /// holder; null, and the holder is dropped, when there is no Box2D body, the holder has
    /// no shape or it already belongs to a body.
    BodyFixture* AddFixture(std::unique_ptr<BodyFixture> holder);
    /// Removes the body from its world and deletes every holder. The fixtures it touched
    /// count the end of those contacts, and records that named one of its fixtures as
    /// `lastOther` forget it. Safe to call twice; the object can be built again afterwards.
    void Destroy();

    /// Gives every fixture the kind (`ContactKind` bits). Fixtures touching this body at the
    /// time move their count from the old kind to the new one.
    void SetKind(std::int32_t kind);
    /// Gives every fixture the filter of an entry of the collision filter table. False, and
    /// nothing changes, for an index outside the table.
    bool ApplyFilter(std::int32_t entry);
    /// The OR of the kinds that any fixture of this body touches; 0 without fixtures.
    std::int32_t GetTouchingKinds() const;

    /// Moves the source's world, Box2D body and fixtures to this object, leaving the source
    /// empty; the fixtures' records then name this object as owner. False, and nothing
    /// changes, when this object already has a Box2D body or the source has none.
    bool TakeOver(Body& source);
    /// Forgets the Box2D body, leaving it in its world with no link back to this object or its
    /// records. The world does this to bodies still in it when it is deleted.
    void Orphan();

private:
    void MoveTouchesToKind(const BodyFixture& holder, std::int32_t kind) const;
    void ForgetAsLastOther() const;

    b2World* physicsWorld = nullptr;
    b2Body* physicsBody = nullptr;
    std::vector<std::unique_ptr<BodyFixture>> fixtures;
};

/// The body a Box2D body belongs to; null for one made without a `Body`.
Body* BodyOf(b2Body* body);

} // namespace Tumble::Physics::Module
