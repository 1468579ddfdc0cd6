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

    /// Turns the drawable, keeping its position and scale: rotation.x turns it in the screen
    /// plane (roll, applied first), rotation.z tilts it about x (pitch), rotation.y turns it
    /// about the vertical axis (yaw, applied last).
    void SetRotation(const glm::vec3& rotation);
    /// Replaces the scale, keeping position and rotation.
    void SetScale(float sx, float sy, float sz);

    glm::mat4 world{1.0f};
    glm::vec3 scale{1.0f, 1.0f, 1.0f};

private:
    void ApplyScale();
};

} // namespace Karst::Interface
