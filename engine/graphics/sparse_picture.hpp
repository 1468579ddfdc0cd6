#pragma once

#include "engine/platform/render_device.hpp"

#include <optional>
#include <span>
#include <vector>

// A large picture that is mostly transparent, kept as its non-empty tiles packed into a smaller
// atlas: the full-screen flip-books (the whirl of a layer switch, the nurse's stride) then cost
// the memory of what they show, not of the whole screen each, and drawing them skips the empty
// screen. Every kept tile carries a one-texel border of its neighbours, so a filtered read at
// its edge sees what the whole picture holds there.
namespace Karst::DirectX::Texture {

/// One kept tile: its rectangle in the picture and where that rectangle starts in the atlas.
struct PictureTile {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int atlasX = 0;
    int atlasY = 0;
};

/// A picture kept as tiles: the atlas and the tiles, and the whole picture's size.
struct SparsePicture {
    Platform::Image atlas;
    std::vector<PictureTile> tiles;
    int width = 0;
    int height = 0;
};

/// The edge of a tile in texels.
inline constexpr int kPictureTileSize = 32;

/// The picture as tiles, dropping every tile that, with the texels around it, is fully
/// transparent; nothing when the picture is smaller than 256 × 256 texels or the atlas would
/// save less than a quarter of its memory.
std::optional<SparsePicture> PackSparse(const Platform::Image& picture);

/// The whole picture back from an atlas: its tiles' texels in place, transparent black elsewhere.
Platform::Image UnpackSparse(const Platform::Image& atlas, std::span<const PictureTile> tiles, int width,
                             int height);

} // namespace Karst::DirectX::Texture
