#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

namespace Tumble::Physics::Module {
class Body;
}

// The refusal rule of a backward layer switch: the player may not step back into terrain, so
// the switch looks for terrain of the level behind at four points around the player's feet.

/// Whether the closed outline of one terrain piece holds any of the points around `feet`.
bool OutlineAtFeet(const Tumble::Physics::Module::Body& outline, glm::vec2 feet);

/// Whether any terrain piece of depth level `level` in the running stage has its outline at
/// `feet`; false outside play or before the stage made its terrain.
bool TerrainAtFeet(std::int32_t level, glm::vec2 feet);
