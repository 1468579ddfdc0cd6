#pragma once

#include "engine/platform/render_device.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// What a filtered read inside a rectangle of a picture can take in: the rectangle's texels and
// one texel more on every side, cut to the picture, whose edge a read clamps to.
namespace Karst::DirectX::Texture {

/// Whether the alpha of any texel a filtered read inside the rectangle (x, y, width, height) can
/// reach passes test. The picture must hold its width × height texels.
template <typename AlphaTest>
bool AnyAlphaWithinReach(const Platform::Image& picture, int x, int y, int width, int height,
                         AlphaTest test) {
    constexpr std::size_t kChannels = 4;
    constexpr std::size_t kAlphaChannel = 3;
    const int left = std::max(x - 1, 0);
    const int right = std::min(x + width + 1, picture.width);
    const int top = std::max(y - 1, 0);
    const int bottom = std::min(y + height + 1, picture.height);
    for (int row = top; row < bottom; ++row) {
        const std::size_t rowStart = static_cast<std::size_t>(row) * static_cast<std::size_t>(picture.width);
        for (int column = left; column < right; ++column) {
            if (test(picture
                         .rgba[(rowStart + static_cast<std::size_t>(column)) * kChannels + kAlphaChannel])) {
                return true;
            }
        }
    }
    return false;
}

} // namespace Karst::DirectX::Texture
