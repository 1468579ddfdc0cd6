#include "engine/graphics/texture_resource.hpp"

#include "engine/platform/render_device.hpp"

namespace Karst::DirectX::Texture {

Resource::~Resource() {
    if (texture != Platform::kNoTexture && DeviceAlive()) {
        device->DestroyTexture(texture);
    }
}

} // namespace Karst::DirectX::Texture
