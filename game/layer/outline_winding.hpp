#pragma once

#include <glm/vec2.hpp>
#include <span>

namespace Tumble::Physics::Module {
class Body;
}

// The test a backward layer switch runs against the terrain of the level behind: does a
// piece's closed outline wind around a point (non-zero winding rule)?

/// The winding number of the closed polygon `outline` around `point`: each edge that crosses the
/// horizontal through the point at or to the right of it counts +1 running upward, -1 downward.
int OutlineWinding(std::span<const glm::vec2> outline, glm::vec2 point);

/// Whether the outline of a layer piece's body (its edge fixtures' start points, in creation
/// order, moved by the body's position) winds around point. A body with fewer than two
/// fixtures never does.
bool OutlineContains(const Tumble::Physics::Module::Body& body, glm::vec2 point);
