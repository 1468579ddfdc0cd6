#pragma once

#include "engine/graphics/screen_quad.hpp"
#include "engine/platform/gpu_handles.hpp"
#include "engine/platform/render_device.hpp"
#include "engine/platform/render_states.hpp"

#include <array>
#include <optional>

// A picture drawn magnified over the whole screen frame after frame (a fade board) is read
// texel for pixel from a copy of it made at the screen's size, once it has stayed put for two
// draws. The copy holds what filtering would read at each pixel, so the pixels come out the
// same; a software renderer reads one texel a pixel instead of filtering four, a third less
// for each of the board's three blends a frame. A flip-book that changes every frame is never
// copied.
namespace Karst::DirectX::Sprite {

class ScreenCopy final {
public:
    using Quad = ScreenQuad;

    ScreenCopy() = default;
    ScreenCopy(const ScreenCopy&) = delete;
    ScreenCopy& operator=(const ScreenCopy&) = delete;
    ~ScreenCopy();

    /// Draws the quad of picture, which shows shownWidth x shownHeight of its texels, tinted by
    /// its corners' colour in the device's current states, from the copy when it may: true when
    /// it did, false when the caller must draw it as it is.
    bool Draw(Platform::RenderDevice& device, const Quad& quad, Platform::TextureId picture, int shownWidth,
              int shownHeight);
    /// Lets the copy go, as when the picture stops being drawn.
    void Release();

private:
    /// Where a picture lands: a copy made for one placement serves only that placement.
    struct Placement {
        Platform::TextureId picture = Platform::kNoTexture;
        std::array<std::array<float, 4>, 4> corners{};
        Platform::Viewport viewport;
        float resolution = 1.0f;
        bool operator==(const Placement&) const = default;
    };

    /// The placement of a quad that may be drawn from a copy; nothing for any other.
    static std::optional<Placement> PlacementOf(const Platform::RenderDevice& device, const Quad& quad,
                                                Platform::TextureId picture, int shownWidth, int shownHeight);
    /// False when the device has no room for the copy.
    bool MakeCopy(Platform::RenderDevice& device, const Quad& quad, const Placement& placement);
    void DrawFromCopy(Platform::RenderDevice& device, std::uint32_t tint) const;
    /// Gives the copy's target back to its device.
    void FreeTarget();

    std::optional<Placement> lastDrawn;
    std::optional<Placement> copied;
    Platform::RenderDevice* owner = nullptr;
    Platform::RenderTargetId target = Platform::kBackBuffer;
};

} // namespace Karst::DirectX::Sprite
