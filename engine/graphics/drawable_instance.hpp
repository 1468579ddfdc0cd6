#pragma once

#include "engine/graphics/transform.hpp"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <string>

namespace Karst::DirectX::Shader {
class Base;
}
namespace Karst::Interface {
class DrawableResource;
}

// Anything the device manager draws: a board, a sprite, a static mesh or an animated model.
// Every drawable is listed in the manager's 3-D list from construction to destruction; the
// 3-D pass draws those whose autoDraw is set. A drawable shows a resource taken from one of
// the caches under resourceName, through its shader when it has one.
namespace Karst::Interface {

class DrawableInstance : public Transform {
public:
    /// Registers in the device manager's 3-D list (when a device manager exists).
    DrawableInstance();
    /// Unregisters from every list of the device manager.
    ~DrawableInstance() override;
    DrawableInstance(const DrawableInstance&) = delete;
    DrawableInstance& operator=(const DrawableInstance&) = delete;

    /// Gives the drawable the resource of that name from its kind's cache; a drawable of no kind ignores it.
    virtual void Load(const std::string& name);
    /// Draws the resource (a static mesh) at matrix, which becomes world: through the shader with
    /// drawPass when there is one, otherwise with the device's built-in shading. Nothing while
    /// invisible or without a resource.
    virtual void DrawWithMatrix(const glm::mat4& matrix);
    /// Draws at world; nothing while invisible.
    virtual void Draw();

    /// What the drawable shows (not owned: released through its cache by resourceName).
    DrawableResource* resource = nullptr;
    bool autoDraw = true;
    bool visible = true;
    std::int32_t priority3D = 0;
    /// The shader pass used while a shader is attached.
    std::int32_t drawPass = 0;
    /// The key under which resource was acquired.
    std::string resourceName;
    /// The shader to draw through, or null for the device's built-in shading (not owned).
    DirectX::Shader::Base* shader = nullptr;
};

} // namespace Karst::Interface
