#pragma once

#include <box2d/b2_math.h>

#include <cstdint>

class b2Fixture;

// One manifold point the solver is about to resolve in the current step, as the world's
// contact listener saw it: kept so the stage can look at where things hit this frame.
namespace Tumble::Physics {

struct ContactPoint final {
    b2Fixture* fixtureA = nullptr;
    b2Fixture* fixtureB = nullptr;
    /// The world manifold's normal, from A towards B.
    b2Vec2 normal{0.0f, 0.0f};
    /// The point in world coordinates.
    b2Vec2 point{0.0f, 0.0f};
    /// Box2D's `b2PointState` of this point: new, kept from the last step, or about to go.
    std::int32_t pointState = 0;
};

} // namespace Tumble::Physics
