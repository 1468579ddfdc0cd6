#include "engine/graphics/screen_copy.hpp"

#include "engine/graphics/device_manager.hpp"

#include <algorithm>
#include <cmath>

namespace Karst::DirectX::Sprite {
namespace {

/// A quad given as a fan from its top left, round by its top right, whose sides run along the
/// screen's: the only shape whose cover of the screen is told from its corners alone.
bool IsUprightRectangle(const ScreenCopy::Quad& quad) {
    return quad[0].y == quad[1].y && quad[1].x == quad[2].x && quad[2].y == quad[3].y && quad[3].x == quad[0].x;
}

/// Whether the quad covers every pixel of the viewport, which starts at the target's corner.
bool CoversViewport(const ScreenCopy::Quad& quad, const Platform::Viewport& viewport) {
    const auto [left, right] = std::minmax(quad[0].x, quad[2].x);
    const auto [top, bottom] = std::minmax(quad[0].y, quad[2].y);
    return left <= 0.0f && top <= 0.0f && right >= static_cast<float>(viewport.width) &&
           bottom >= static_cast<float>(viewport.height);
}

/// The quad over the viewport that reads a copy of the viewport's size texel for pixel.
ScreenCopy::Quad ViewportQuad(const Platform::Viewport& viewport, float depth, std::uint32_t tint) {
    const auto width = static_cast<float>(viewport.width);
    const auto height = static_cast<float>(viewport.height);
    return {Platform::ScreenVertex{0.0f, 0.0f, depth, tint, 0.0f, 0.0f},
            Platform::ScreenVertex{width, 0.0f, depth, tint, 1.0f, 0.0f},
            Platform::ScreenVertex{width, height, depth, tint, 1.0f, 1.0f},
            Platform::ScreenVertex{0.0f, height, depth, tint, 0.0f, 1.0f}};
}

/// Whether a length in target texels is a whole number of them, up to float rounding.
bool IsWhole(float texels) {
    constexpr float kRounding = 1.0e-3f;
    return std::abs(texels - std::round(texels)) <= kRounding;
}

} // namespace

bool ReadsTexelForPixel(const ScreenCopy::Quad& quad, int shownWidth, int shownHeight, float resolution) {
    if (!IsUprightRectangle(quad)) {
        return false;
    }
    const float left = std::min(quad[0].x, quad[2].x) * resolution;
    const float top = std::min(quad[0].y, quad[2].y) * resolution;
    const float across = std::abs(quad[2].x - quad[0].x) * resolution;
    const float down = std::abs(quad[2].y - quad[0].y) * resolution;
    return IsWhole(left) && IsWhole(top) && std::abs(across - static_cast<float>(shownWidth)) <= 1.0e-3f &&
           std::abs(down - static_cast<float>(shownHeight)) <= 1.0e-3f;
}

bool ScreenCopy::Placement::operator==(const Placement& other) const {
    const auto sameViewport = [](const Platform::Viewport& a, const Platform::Viewport& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.minZ == b.minZ &&
               a.maxZ == b.maxZ;
    };
    return picture == other.picture && corners == other.corners && sameViewport(viewport, other.viewport) &&
           resolution == other.resolution;
}

ScreenCopy::~ScreenCopy() {
    Release();
}

bool ScreenCopy::Draw(Platform::RenderDevice& device, const Quad& quad, Platform::TextureId picture,
                      int shownWidth, int shownHeight) {
    const std::optional<Placement> placement = PlacementOf(device, quad, picture, shownWidth, shownHeight);
    if (!placement) {
        Release();
        return false;
    }
    if (copied != placement) {
        const bool stayedPut = lastDrawn == placement;
        lastDrawn = placement;
        if (!stayedPut || !MakeCopy(device, quad, *placement)) {
            return false;
        }
    }
    DrawFromCopy(device, quad[0].colour);
    return true;
}

void ScreenCopy::Release() {
    // The copy belongs to the device it was made on; once that device is gone, so is the copy.
    if (owner != nullptr && owner == Manager::context.device && target != Platform::kBackBuffer) {
        owner->DestroyRenderTarget(target);
    }
    owner = nullptr;
    target = Platform::kBackBuffer;
    copied.reset();
    lastDrawn.reset();
}

std::optional<ScreenCopy::Placement> ScreenCopy::PlacementOf(const Platform::RenderDevice& device, const Quad& quad,
                                                             Platform::TextureId picture, int shownWidth,
                                                             int shownHeight) {
    const Platform::Viewport& viewport = device.GetViewport();
    const float resolution = device.TargetResolution(device.GetRenderTarget());
    // Drawing that nobody sees would leave an empty copy behind.
    if (device.DrawingDiscarded() || picture == Platform::kNoTexture || viewport.x != 0 || viewport.y != 0 ||
        viewport.width != device.BackBufferWidth() || viewport.height != device.BackBufferHeight() ||
        !IsUprightRectangle(quad) || !CoversViewport(quad, viewport)) {
        return std::nullopt;
    }
    // Shown at its own size or smaller, the picture is no cheaper to read from a copy.
    const float texelsAcross = std::abs(quad[2].x - quad[0].x) * resolution;
    const float texelsDown = std::abs(quad[2].y - quad[0].y) * resolution;
    if (texelsAcross <= static_cast<float>(shownWidth) || texelsDown <= static_cast<float>(shownHeight)) {
        return std::nullopt;
    }
    Placement placement{picture, {}, viewport, resolution};
    for (std::size_t corner = 0; corner < quad.size(); ++corner) {
        placement.corners[corner] = {quad[corner].x, quad[corner].y, quad[corner].u, quad[corner].v};
    }
    return placement;
}

bool ScreenCopy::MakeCopy(Platform::RenderDevice& device, const Quad& quad, const Placement& placement) {
    if (!copied || copied->viewport.width != placement.viewport.width ||
        copied->viewport.height != placement.viewport.height || copied->resolution != placement.resolution) {
        Release();
        lastDrawn = placement;
        target = device.CreateRenderTarget(placement.viewport.width, placement.viewport.height, placement.resolution);
        if (target == Platform::kBackBuffer) {
            return false;
        }
        owner = &device;
    }
    const Platform::RenderTargetId savedTarget = device.GetRenderTarget();
    const Platform::DepthSurfaceId savedDepth = device.GetDepthSurface();
    const Platform::Viewport savedViewport = device.GetViewport();
    const Platform::RenderStates savedStates = device.States();
    const Platform::TextureId savedTexture = device.GetTexture();

    device.SetRenderTarget(target);
    device.SetDepthSurface(Platform::kNoDepthSurface);
    device.SetViewport(placement.viewport);
    // The texel as filtering reads it.
    Platform::SetPlainCopyStates(device.States());
    device.States().textureFilter = Platform::TextureFilter::Linear;
    device.SetTexture(placement.picture);
    device.DrawScreenQuad(quad);

    device.States() = savedStates;
    device.SetTexture(savedTexture);
    device.SetRenderTarget(savedTarget);
    device.SetDepthSurface(savedDepth);
    device.SetViewport(savedViewport);
    copied = placement;
    return true;
}

void ScreenCopy::DrawFromCopy(Platform::RenderDevice& device, std::uint32_t tint) const {
    Platform::RenderStates& states = device.States();
    const Platform::TextureFilter savedFilter = states.textureFilter;
    const Platform::TextureId savedTexture = device.GetTexture();
    states.textureFilter = Platform::TextureFilter::Point;
    device.SetTexture(device.RenderTargetTexture(target));
    device.DrawScreenQuad(ViewportQuad(device.GetViewport(), 0.0f, tint));
    states.textureFilter = savedFilter;
    device.SetTexture(savedTexture);
}

} // namespace Karst::DirectX::Sprite
