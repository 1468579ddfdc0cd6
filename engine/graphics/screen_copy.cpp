/*
 * Draws a magnified full-screen picture from a render target that already holds it at screen size.
 * Each draw first reduces the quad to a placement, or to nothing when a copy cannot serve it.
 * Comparing that placement with the copied one and the last drawn one decides whether the caller
 * draws, the target is filled, or the target is read. Filling and reading both borrow the device's
 * settings and put them back before returning. The target stays tied to the device that made it,
 * and freeing it also forgets what was copied.
 */
#include "engine/graphics/screen_copy.hpp"

#include "engine/graphics/device_manager.hpp"

namespace Karst::DirectX::Sprite {
namespace {

/// Whether the quad covers every pixel of the viewport, which starts at the target's corner.
bool CoversViewport(const ScreenCopy::Quad& quad, const Platform::Viewport& viewport) {
    // Resolution 1 keeps the box in pixels, the viewport's own unit. A quad from x -10 to 650 has
    // left -10 and width 660, so it reaches 650 and covers a viewport 640 wide.
    const TargetBox box = BoxOf(quad, 1.0f);
    return box.left <= 0.0f && box.top <= 0.0f && box.left + box.width >= static_cast<float>(viewport.width) &&
           box.top + box.height >= static_cast<float>(viewport.height);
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

} // namespace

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
    // The comparison is exact, corners included, so a picture that moves at all needs a new copy.
    // Colours are not part of a placement, so a fade that only changes its tint keeps using the
    // same copy.
    if (copied != placement) {
        // Must be read before lastDrawn is overwritten. The first draw at a placement only records
        // it and returns false, the second makes the copy, and the third skips this block. After a
        // failed MakeCopy lastDrawn still matches, so the next draw there tries again.
        const bool stayedPut = lastDrawn == placement;
        lastDrawn = placement;
        if (!stayedPut || !MakeCopy(device, quad, *placement)) {
            return false;
        }
    }
    // Only the first corner's colour reaches the screen, so all four corners must share one.
    DrawFromCopy(device, quad[0].colour);
    return true;
}

void ScreenCopy::Release() {
    FreeTarget();
    lastDrawn.reset();
}

void ScreenCopy::FreeTarget() {
    // The copy belongs to the device it was made on; once that device is gone, so is the copy.
    if (owner != nullptr && owner == Manager::context.device && target != Platform::kBackBuffer) {
        owner->DestroyRenderTarget(target);
    }
    // Back to the empty state, which makes a second call do nothing.
    owner = nullptr;
    target = Platform::kBackBuffer;
    copied.reset();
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
    const TargetBox box = BoxOf(quad, resolution);
    // Both sides must be magnified. A 640 x 480 picture over 1280 x 960 pixels qualifies at
    // resolution 1, but at resolution 0.5 its box is 640 x 480 and it is refused.
    if (box.width <= static_cast<float>(shownWidth) || box.height <= static_cast<float>(shownHeight)) {
        return std::nullopt;
    }
    Placement placement{picture, {}, viewport, resolution};
    for (std::size_t corner = 0; corner < quad.size(); ++corner) {
        placement.corners[corner] = {quad[corner].x, quad[corner].y, quad[corner].u, quad[corner].v};
    }
    return placement;
}

bool ScreenCopy::MakeCopy(Platform::RenderDevice& device, const Quad& quad, const Placement& placement) {
    // A target of the same size and resolution is reused for another picture or position.
    // Otherwise the old one is freed before the new one is requested, so a failure leaves no copy
    // at all.
    if (!copied || copied->viewport.width != placement.viewport.width ||
        copied->viewport.height != placement.viewport.height || copied->resolution != placement.resolution) {
        FreeTarget();
        target = device.CreateRenderTarget(placement.viewport.width, placement.viewport.height, placement.resolution);
        if (target == Platform::kBackBuffer) {
            return false;
        }
        owner = &device;
    }
    const Platform::RenderTargetId savedTarget = device.GetRenderTarget();
    const Platform::DepthSurfaceId savedDepth = device.GetDepthSurface();
    const Platform::Viewport savedViewport = device.GetViewport();
    // Held by value, because the states are changed in place below.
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
    // Only the filter and the texture are swapped; the caller's other states, blending among them,
    // apply to this draw.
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
