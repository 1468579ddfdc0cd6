#pragma once

#include <cstdint>

namespace Karst::DirectX::Shader {
class Base;
}
namespace Karst::Platform {
class RenderDevice;
}

// Whatever a drawable shows that is loaded once and shared through a cache: a texture, a
// static mesh or an animated model. The cache counts the users in useCount and deletes the
// resource when the last one lets go.
namespace Karst::Interface {

/// Whether device is the running game's device, so card objects made on it may still be destroyed.
bool IsGameDevice(const Platform::RenderDevice* device);

class DrawableResource {
public:
    /// Remembers the running game's device, on which the resource makes its card objects.
    DrawableResource();
    virtual ~DrawableResource() = default;
    DrawableResource(const DrawableResource&) = delete;
    DrawableResource& operator=(const DrawableResource&) = delete;

    /// Draws the resource with the device's current transforms; textures and animated models draw nothing.
    virtual void Draw() = 0;

    /// Users holding the resource; 1 when made.
    std::int32_t useCount = 1;
    /// The shader a drawable handed over for drawing, or null (not owned).
    DirectX::Shader::Base* shader = nullptr;

protected:
    /// Whether the device the resource was made on is still the game's, so its objects may be destroyed.
    bool DeviceAlive() const;

    /// The device the resource's card objects live on; null in tests without one.
    Platform::RenderDevice* device;
};

} // namespace Karst::Interface
