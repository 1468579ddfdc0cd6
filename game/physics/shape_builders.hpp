#pragma once

#include "game/physics/body_fixture.hpp"
#include "game/physics/fixture_material.hpp"

#include <box2d/b2_math.h>

#include <array>

// The shapes elements give their bodies: boxes, triangles, circles and the edges of layer
// outlines. Each builder fills an empty holder, which `Body::AddFixture` then adds to a body.
namespace Tumble::Physics {

/// The skin of every polygon and edge: bodies rest this far apart, which keeps stacks calm.
inline constexpr float kPolygonRadius = 0.01f;

/// A box of the half size centred at `offset`, unturned. False, and the holder stays
/// empty, when it already has a shape or the box or material is unusable (a message says why).
bool MakeBox(BodyFixture& holder, b2Vec2 offset, b2Vec2 halfSize, FixtureMaterial material);
/// A triangle of the three points, each moved by `offset`, in either winding. False as for
/// `MakeBox`; three points on one line make no triangle.
bool MakeTriangle(BodyFixture& holder, const std::array<b2Vec2, 3>& points, b2Vec2 offset,
                  FixtureMaterial material);
/// A circle of the radius centred at `offset`. False as for `MakeBox`.
bool MakeCircle(BodyFixture& holder, b2Vec2 offset, float radius, FixtureMaterial material);
/// A two-sided segment from `from` + `offset` to `to` + `offset`. False as for `MakeBox`;
/// ends closer than Box2D's tolerance make no edge.
bool MakeEdge(BodyFixture& holder, b2Vec2 from, b2Vec2 to, b2Vec2 offset, FixtureMaterial material);

} // namespace Tumble::Physics
