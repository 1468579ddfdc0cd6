/*
 * Keeps the transforms and supplies the parts of drawing that need no graphics API. Screen-space
 * shapes are repacked into the device's vertex layout and passed to the virtual
 * DrawUserPrimitives, so they use the current states like other draws. Optional texture and window
 * operations report failure here unless a device overrides them.
 */
#include "engine/platform/render_device.hpp"

#include <algorithm>
#include <vector>

namespace Karst::Platform {

RenderDevice::RenderDevice(int width, int height)
    : viewport{0, 0, width, height, 0.0f, 1.0f}, bufferWidth(width), bufferHeight(height),
      transforms{glm::mat4(1.0f), glm::mat4(1.0f), glm::mat4(1.0f)} {}

void RenderDevice::SetTransform(TransformKind kind, const glm::mat4& matrix) {
    // The enum's value is the index, so the array needs one entry per TransformKind.
    transforms[static_cast<std::size_t>(kind)] = matrix;
}

const glm::mat4& RenderDevice::GetTransform(TransformKind kind) const {
    return transforms[static_cast<std::size_t>(kind)];
}

bool RenderDevice::UpdateTexture(TextureId, const Image&) { return false; }

bool RenderDevice::ReadTexture(TextureId, Image&) const {
    return false;
}

bool RenderDevice::ReadWindow(Image&) const { return false; }

namespace {

/// A screen vertex as the device's vertex layout lays it out.
struct PackedScreenVertex {
    // Field order must match ScreenVertexLayout: the vertices travel as void*, so the compiler
    // cannot catch a mismatch.
    float x, y, z, rhw;
    std::uint32_t colour;
    float u, v;
};

PackedScreenVertex Packed(const ScreenVertex& vertex) {
    return {vertex.x, vertex.y, vertex.z, 1.0f, vertex.colour, vertex.u, vertex.v};
}

const VertexLayout& ScreenVertexLayout() {
    static const VertexLayout layout{VertexElement::ScreenPosition, VertexElement::Diffuse, VertexElement::TexCoord};
    return layout;
}

} // namespace

void RenderDevice::DrawScreenQuad(const std::array<ScreenVertex, 4>& fan) {
    std::array<PackedScreenVertex, 4> packed{};
    std::ranges::transform(fan, packed.begin(), Packed);
    // The packed vertices live only until this function returns, so the device must not keep the
    // pointer.
    DrawUserPrimitives(PrimitiveType::TriangleFan, ScreenVertexLayout(), packed.data(), 4);
}

void RenderDevice::DrawScreenTriangles(std::span<const ScreenVertex> triangles) {
    // Sized up front because transform writes through begin() and does not grow the vector; two
    // triangles give six entries.
    std::vector<PackedScreenVertex> packed(triangles.size());
    std::ranges::transform(triangles, packed.begin(), Packed);
    DrawUserPrimitives(PrimitiveType::TriangleList, ScreenVertexLayout(), packed.data(),
                       static_cast<int>(packed.size()));
}

} // namespace Karst::Platform
