#include "engine/platform/render_device.hpp"

namespace Karst::Platform {

RenderDevice::RenderDevice(int width, int height)
    : viewport{0, 0, width, height, 0.0f, 1.0f}, bufferWidth(width), bufferHeight(height),
      transforms{glm::mat4(1.0f), glm::mat4(1.0f), glm::mat4(1.0f)} {}

void RenderDevice::SetTransform(TransformKind kind, const glm::mat4& matrix) {
    transforms[static_cast<std::size_t>(kind)] = matrix;
}

const glm::mat4& RenderDevice::GetTransform(TransformKind kind) const {
    return transforms[static_cast<std::size_t>(kind)];
}

bool RenderDevice::UpdateTexture(TextureId, const Image&) { return false; }

void RenderDevice::DrawScreenQuad(const std::array<ScreenVertex, 4>& fan) {
    struct Packed {
        float x, y, z, rhw;
        std::uint32_t colour;
        float u, v;
    };
    static const VertexLayout layout{VertexElement::ScreenPosition, VertexElement::Diffuse, VertexElement::TexCoord};
    std::array<Packed, 4> packed{};
    for (std::size_t i = 0; i < fan.size(); ++i) {
        packed[i] = {fan[i].x, fan[i].y, fan[i].z, 1.0f, fan[i].colour, fan[i].u, fan[i].v};
    }
    DrawUserPrimitives(PrimitiveType::TriangleFan, layout, packed.data(), 4);
}

} // namespace Karst::Platform
