#pragma once

#include "game/physics/contact_record.hpp"
#include "game/physics/fixture_material.hpp"

#include <box2d/b2_math.h>
#include <box2d/b2_shape.h>

#include <memory>

class b2Fixture;

// One fixture of an element's body together with what made it: its shape, its material and
// its contact record. The shape builders fill it, `Body::AddFixture` turns it into a Box2D
// fixture, and the body owns it from then on.
namespace Tumble::Physics {

struct BodyFixture final {
    BodyFixture() = default;
    BodyFixture(const BodyFixture&) = delete;
    BodyFixture& operator=(const BodyFixture&) = delete;

    /// What this fixture touches now (the kinds of `record.touching`).
    std::int32_t GetTouchingKinds() const { return record.GetTouchingKinds(); }

    /// The Box2D fixture, null until the holder is added to a body; owned by the Box2D body.
    b2Fixture* fixture = nullptr;
    std::unique_ptr<b2Shape> shape;
    FixtureMaterial material;
    /// The shape's centre relative to the body origin.
    b2Vec2 offset{0.0f, 0.0f};
    /// The fixture's user data points here.
    ContactRecord record;
};

} // namespace Tumble::Physics
