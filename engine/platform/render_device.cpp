#include "engine/platform/render_device.hpp"

namespace Karst::Platform {

RenderDevice::RenderDevice(int backBufferWidth, int backBufferHeight)
    : viewport{0, 0, backBufferWidth, backBufferHeight, 0.0f, 1.0f},
      transforms{glm::mat4(1.0f), glm::mat4(1.0f), glm::mat4(1.0f)} {}

void RenderDevice::SetTransform(TransformKind kind, const glm::mat4& matrix) {
    transforms[static_cast<std::size_t>(kind)] = matrix;
}

const glm::mat4& RenderDevice::GetTransform(TransformKind kind) const {
    return transforms[static_cast<std::size_t>(kind)];
}

} // namespace Karst::Platform
