#pragma once

#include "engine/platform/render_device.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// What filtered reads of a picture can take in: a rectangle of its texels and one texel more on
// every side, cut to the picture, whose edge a read clamps to.
namespace Karst::DirectX::Texture {

/// Bytes of one texel of a decoded picture: red, green, blue, alpha.
inline constexpr std::size_t kTexelChannels = 4;

/// Whether the picture has a size and holds its width × height texels.
inline bool HoldsAllTexels(const Platform::Image& picture) {
    return picture.width > 0 && picture.height > 0 &&
           picture.rgba.size() == static_cast<std::size_t>(picture.width) *
                                      static_cast<std::size_t>(picture.height) * kTexelChannels;
}

/// Whether the alpha of any texel from (left, top) up to, not including, (right, bottom) passes
/// test. The rectangle must lie within the picture, which must hold its width × height texels.
template <typename AlphaTest>
bool AnyAlphaIn(const Platform::Image& picture, int left, int top, int right, int bottom, AlphaTest test) {
    constexpr std::size_t kAlphaChannel = 3;
    for (int row = top; row < bottom; ++row) {
        const std::size_t rowStart = static_cast<std::size_t>(row) * static_cast<std::size_t>(picture.width);
        for (int column = left; column < right; ++column) {
            if (test(picture.rgba[(rowStart + static_cast<std::size_t>(column)) * kTexelChannels +
                                  kAlphaChannel])) {
                return true;
            }
        }
    }
    return false;
}

/// Whether the alpha of any texel a filtered read inside the rectangle (x, y, width, height) can
/// reach passes test. The picture must hold its width × height texels.
template <typename AlphaTest>
bool AnyAlphaWithinReach(const Platform::Image& picture, int x, int y, int width, int height,
                         AlphaTest test) {
    return AnyAlphaIn(picture, std::max(x - 1, 0), std::max(y - 1, 0), std::min(x + width + 1, picture.width),
                      std::min(y + height + 1, picture.height), test);
}

} // namespace Karst::DirectX::Texture
