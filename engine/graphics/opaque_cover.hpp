#pragma once

#include "engine/platform/render_device.hpp"

#include <vector>

// Where a picture hides whatever lies behind it: the parts that any filtered read finds fully
// opaque. A board drawn from it overwrites every pixel there, so the frame may mark those pixels
// in the depth buffer first and spare a software renderer what would be drawn behind them.
namespace Karst::DirectX::Texture {

/// A rectangle of a picture in texels: x to x + width, y to y + height.
struct TexelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TexelBox&) const = default;
};

/// Boxes of whole picture tiles whose texels, and the texels just around them, all have full
/// alpha, joined along each row of tiles and then down rows of the same span. Empty for a
/// picture with no such tile or whose texels do not fill its size.
std::vector<TexelBox> OpaqueCover(const Platform::Image& picture);

} // namespace Karst::DirectX::Texture
