#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

// How the baker turns things, pieces and joints alike: about x, then y, then z, in degrees.
namespace Baker::Models {

/// The turn by degrees about x, then y, then z.
inline glm::quat TurnOf(const glm::vec3& degrees) {
    const glm::vec3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.z, glm::vec3(0, 0, 1)) * glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) *
           glm::angleAxis(radians.x, glm::vec3(1, 0, 0));
}

} // namespace Baker::Models
