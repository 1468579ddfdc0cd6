#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

// Where a drawable stands: its world matrix (the translation row is its position) and scale.
namespace Karst::Interface {

class Transform {
public:
    virtual ~Transform() = default;

    /// The position, read from the world matrix's translation row.
    glm::vec3 Position() const { return glm::vec3(world[3]); }
    /// Moves the drawable without touching its rotation or scale.
    void SetPosition(const glm::vec3& position) { world[3] = glm::vec4(position, 1.0f); }

    glm::mat4 world{1.0f};
    glm::vec3 scale{1.0f, 1.0f, 1.0f};
};

} // namespace Karst::Interface
