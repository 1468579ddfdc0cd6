#include "engine/graphics/drawable_resource.hpp"

#include "engine/graphics/device_manager.hpp"

namespace Karst::Interface {

bool IsGameDevice(const Platform::RenderDevice* device) {
    // An object outliving its device (a test that drops the device first) must not touch it.
    return device != nullptr && device == DirectX::Manager::context.device;
}

DrawableResource::DrawableResource() : device(DirectX::Manager::context.device) {}

bool DrawableResource::DeviceAlive() const {
    return IsGameDevice(device);
}

} // namespace Karst::Interface
