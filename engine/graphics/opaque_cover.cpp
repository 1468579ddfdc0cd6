#include "engine/graphics/opaque_cover.hpp"

#include "engine/graphics/argb_colour.hpp"
#include "engine/graphics/sparse_picture.hpp"
#include "engine/graphics/texel_reach.hpp"

#include <algorithm>
#include <cstddef>

namespace Karst::DirectX::Texture {
namespace {

/// Whether every texel a filtered read inside box can reach has full alpha.
bool OpaqueAround(const Platform::Image& picture, const TexelBox& box) {
    return !AnyAlphaWithinReach(picture, box.x, box.y, box.width, box.height,
                                [](std::uint8_t alpha) { return alpha != kArgbFullAlpha; });
}

/// The runs of opaque tiles along the row of tiles starting at y.
std::vector<TexelBox> OpaqueRuns(const Platform::Image& picture, int y) {
    std::vector<TexelBox> runs;
    const int height = std::min(kPictureTileSize, picture.height - y);
    for (int x = 0; x < picture.width; x += kPictureTileSize) {
        const TexelBox tile{x, y, std::min(kPictureTileSize, picture.width - x), height};
        if (!OpaqueAround(picture, tile)) {
            continue;
        }
        if (!runs.empty() && runs.back().x + runs.back().width == x) {
            runs.back().width += tile.width;
        } else {
            runs.push_back(tile);
        }
    }
    return runs;
}

} // namespace

std::vector<TexelBox> OpaqueCover(const Platform::Image& picture) {
    std::vector<TexelBox> cover;
    if (!HoldsAllTexels(picture)) {
        return cover;
    }
    for (int y = 0; y < picture.height; y += kPictureTileSize) {
        for (const TexelBox& run : OpaqueRuns(picture, y)) {
            // A run under a box of the same span that ends on this row lengthens it.
            const auto above = std::ranges::find_if(cover, [&](const TexelBox& box) {
                return box.x == run.x && box.width == run.width && box.y + box.height == y;
            });
            if (above != cover.end()) {
                above->height += run.height;
            } else {
                cover.push_back(run);
            }
        }
    }
    return cover;
}

} // namespace Karst::DirectX::Texture
