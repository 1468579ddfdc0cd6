#pragma once

#include "engine/platform/render_device.hpp"

#include <array>

// Where a sprite's quad of screen vertices falls on the texels of the target it is drawn into.
namespace Karst::DirectX::Sprite {

/// A quad given as a fan from its top left, round by its top right.
using ScreenQuad = std::array<Platform::ScreenVertex, 4>;

/// The quad's box in the target's own texels (resolution texels a pixel).
struct TargetBox {
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

/// Whether the quad's sides run along the screen's: the only shape whose cover of the screen
/// is told from its corners alone.
bool IsUprightRectangle(const ScreenQuad& quad);

/// The box an upright quad covers in a target of this resolution.
TargetBox BoxOf(const ScreenQuad& quad, float resolution);

/// Whether each pixel of an upright quad, shown shownWidth x shownHeight texels at whole pixels
/// of a target of this resolution, sits on the centre of one texel: filtering then reads that
/// texel alone, and point sampling reads the same for a third less.
bool ReadsTexelForPixel(const ScreenQuad& quad, int shownWidth, int shownHeight, float resolution);

} // namespace Karst::DirectX::Sprite
