#pragma once

#include "game/physics/fixture_material.hpp"

#include <box2d/b2_math.h>

#include <array>

class b2World;

namespace Tumble::Physics::Module {
class Body;
}

// How elements give their empty body a Box2D body in the stage's world: a bare body, or a
// body with its first fixture (a box, a triangle or a circle). A body built with its first
// fixture is dynamic when that fixture's density is above 0 and static otherwise.
namespace Tumble::Physics {

/// The body settings elements choose.
struct BodyFlags final {
    bool fixedRotation = false;
    bool allowSleep = true;
};

/// Creates the Box2D body in the running stage's world at `position`: dynamic when `density`
/// is above 0, static otherwise; unturned, at rest, undamped, awake. False, and nothing
/// changes, when the body already has a Box2D body, there is no world or the position is
/// not a number.
bool BuildBody(Module::Body& body, BodyFlags flags, b2Vec2 position, float density);
/// The same in a given world (the world's own anchor body, tools, tests).
bool BuildBodyIn(b2World& world, Module::Body& body, BodyFlags flags, b2Vec2 position, float density);

/// `BuildBody` plus one box fixture of the half size centred at the body origin. False, and
/// nothing is built, when either step would fail.
bool BuildBoxBody(Module::Body& body, b2Vec2 position, b2Vec2 halfSize, FixtureMaterial material,
                  BodyFlags flags);
/// `BuildBody` plus one triangle fixture of the three points (relative to the body origin).
bool BuildTriangleBody(Module::Body& body, b2Vec2 position, const std::array<b2Vec2, 3>& points,
                       FixtureMaterial material, BodyFlags flags);
/// `BuildBody` plus one circle fixture of the radius centred at the body origin.
bool BuildCircleBody(Module::Body& body, b2Vec2 position, float radius, FixtureMaterial material,
                     BodyFlags flags);

} // namespace Tumble::Physics
