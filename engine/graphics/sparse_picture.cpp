#include "engine/graphics/sparse_picture.hpp"

#include "engine/graphics/texel_reach.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Karst::DirectX::Texture {
namespace {

/// Smaller pictures are kept whole: their tiles would save little.
constexpr long kSmallestSparseArea = 256L * 256L;
/// The atlas must hold at most this share of the whole picture's texels to be worth keeping.
constexpr double kLargestAtlasShare = 0.75;
/// A tile's place in the atlas: the tile and a border of one texel on every side.
constexpr int kCellSize = kPictureTileSize + 2;
/// Cells in a row of the atlas, which keeps it under 2048 texels wide.
constexpr int kAtlasColumns = 2048 / kCellSize;

std::size_t OffsetOf(int x, int y, int width) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
           kTexelChannels;
}

/// Whether any texel a filtered read inside the tile can reach shows.
bool ShowsAround(const Platform::Image& picture, const PictureTile& tile) {
    return AnyAlphaWithinReach(picture, tile.x, tile.y, tile.width, tile.height,
                               [](std::uint8_t alpha) { return alpha != 0; });
}

/// The tiles that show, in rows from the top; their atlas places are set by the packing.
std::vector<PictureTile> ShowingTiles(const Platform::Image& picture) {
    std::vector<PictureTile> showing;
    for (int y = 0; y < picture.height; y += kPictureTileSize) {
        for (int x = 0; x < picture.width; x += kPictureTileSize) {
            const PictureTile tile{x,
                                   y,
                                   std::min(kPictureTileSize, picture.width - x),
                                   std::min(kPictureTileSize, picture.height - y),
                                   0,
                                   0};
            if (ShowsAround(picture, tile)) {
                showing.push_back(tile);
            }
        }
    }
    return showing;
}

/// Copies the tile and its border into the atlas; the border repeats the picture's edge texels
/// where the picture ends, as a read clamped to the edge would.
void CopyCell(const Platform::Image& picture, const PictureTile& tile, Platform::Image& atlas) {
    for (int dy = -1; dy <= tile.height; ++dy) {
        const int sourceY = std::clamp(tile.y + dy, 0, picture.height - 1);
        for (int dx = -1; dx <= tile.width; ++dx) {
            const int sourceX = std::clamp(tile.x + dx, 0, picture.width - 1);
            std::memcpy(&atlas.rgba[OffsetOf(tile.atlasX + dx, tile.atlasY + dy, atlas.width)],
                        &picture.rgba[OffsetOf(sourceX, sourceY, picture.width)], kTexelChannels);
        }
    }
}

/// Whether the tile's rectangle, placed at (x, y), lies within the image.
bool Inside(int x, int y, const PictureTile& tile, const Platform::Image& image) {
    return x >= 0 && y >= 0 && tile.width >= 0 && tile.height >= 0 && x + tile.width <= image.width &&
           y + tile.height <= image.height && image.rgba.size() == OffsetOf(0, image.height, image.width);
}

} // namespace

std::optional<SparsePicture> PackSparse(const Platform::Image& picture) {
    const long area = static_cast<long>(picture.width) * picture.height;
    if (!HoldsAllTexels(picture) || area < kSmallestSparseArea) {
        return std::nullopt;
    }
    std::vector<PictureTile> tiles = ShowingTiles(picture);
    // An atlas of one empty cell stands for a picture with nothing to show, so it still has a texture.
    const int cells = std::max<int>(static_cast<int>(tiles.size()), 1);
    const int columns = std::min(cells, kAtlasColumns);
    const int rows = (cells + columns - 1) / columns;
    SparsePicture sparse{
        {columns * kCellSize, rows * kCellSize, {}}, std::move(tiles), picture.width, picture.height};
    if (static_cast<double>(sparse.atlas.width) * sparse.atlas.height >
        kLargestAtlasShare * static_cast<double>(area)) {
        return std::nullopt;
    }
    sparse.atlas.rgba.assign(OffsetOf(0, sparse.atlas.height, sparse.atlas.width), 0);
    for (std::size_t i = 0; i < sparse.tiles.size(); ++i) {
        PictureTile& tile = sparse.tiles[i];
        const int cell = static_cast<int>(i);
        tile.atlasX = (cell % columns) * kCellSize + 1;
        tile.atlasY = (cell / columns) * kCellSize + 1;
        CopyCell(picture, tile, sparse.atlas);
    }
    return sparse;
}

Platform::Image UnpackSparse(const Platform::Image& atlas, std::span<const PictureTile> tiles, int width,
                             int height) {
    Platform::Image whole{width, height, std::vector<std::uint8_t>(OffsetOf(0, height, width), 0)};
    for (const PictureTile& tile : tiles) {
        if (!Inside(tile.x, tile.y, tile, whole) || !Inside(tile.atlasX, tile.atlasY, tile, atlas)) {
            continue;
        }
        for (int y = 0; y < tile.height; ++y) {
            std::memcpy(&whole.rgba[OffsetOf(tile.x, tile.y + y, width)],
                        &atlas.rgba[OffsetOf(tile.atlasX, tile.atlasY + y, atlas.width)],
                        static_cast<std::size_t>(tile.width) * kTexelChannels);
        }
    }
    return whole;
}

} // namespace Karst::DirectX::Texture
