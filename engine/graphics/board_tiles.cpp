#include "engine/graphics/board_tiles.hpp"

#include "engine/graphics/argb_colour.hpp"
#include "engine/graphics/texture_resource.hpp"

#include <glm/vec3.hpp>
#include <utility>

namespace Karst::DirectX::Primitive {
namespace {

constexpr std::size_t kQuadCorners = 4;
/// The texture coordinates of CreateBoard's corners, in their fan order.
constexpr float kCornerU[kQuadCorners] = {0.0f, 0.0f, 1.0f, 1.0f};
constexpr float kCornerV[kQuadCorners] = {1.0f, 0.0f, 0.0f, 1.0f};

glm::vec3 PositionOf(const BoardVertex& vertex) {
    return {vertex.x, vertex.y, vertex.z};
}

/// Whether the fan shows the whole picture once, on a parallelogram, in one colour: then every
/// point of the picture lies on the board at one affine place.
bool ShowsWholePictureFlat(std::span<const BoardVertex> fan) {
    if (fan.size() != kQuadCorners) {
        return false;
    }
    for (std::size_t i = 0; i < kQuadCorners; ++i) {
        if (fan[i].u != kCornerU[i] || fan[i].v != kCornerV[i] || fan[i].colour != fan[0].colour) {
            return false;
        }
    }
    return PositionOf(fan[0]) + PositionOf(fan[2]) == PositionOf(fan[1]) + PositionOf(fan[3]);
}

/// Where a picture shown whole on a flat board lies: its top-left corner (texture 0, 0), its
/// steps of one texel right and down, and the board's colour.
struct PictureOnBoard {
    glm::vec3 origin;
    glm::vec3 across;
    glm::vec3 down;
    std::uint32_t colour = 0;
};

std::optional<PictureOnBoard> PlaceOnBoard(std::span<const BoardVertex> fan,
                                           const Texture::Resource& picture) {
    if (!ShowsWholePictureFlat(fan) || picture.imageInfo.width <= 0 || picture.imageInfo.height <= 0) {
        return std::nullopt;
    }
    const glm::vec3 origin = PositionOf(fan[1]);
    return PictureOnBoard{origin, (PositionOf(fan[2]) - origin) / static_cast<float>(picture.imageInfo.width),
                          (PositionOf(fan[0]) - origin) / static_cast<float>(picture.imageInfo.height),
                          fan[0].colour};
}

/// Appends the two triangles of the picture's rectangle from (x, y) to (right, bottom) on the
/// board, in the board's own fan order: bottom left, top left, top right, then bottom right.
/// texelAt gives the texture coordinates of a point of the picture.
template <typename TexelAt>
void AppendRectangle(std::vector<BoardVertex>& triangles, const PictureOnBoard& placed, int x, int y,
                     int right, int bottom, TexelAt texelAt) {
    const auto corner = [&](int atX, int atY) {
        const glm::vec3 at =
            placed.origin + placed.across * static_cast<float>(atX) + placed.down * static_cast<float>(atY);
        const auto [u, v] = texelAt(atX, atY);
        return BoardVertex{at.x, at.y, at.z, placed.colour, u, v};
    };
    const BoardVertex bottomLeft = corner(x, bottom);
    const BoardVertex topRight = corner(right, y);
    triangles.insert(triangles.end(),
                     {bottomLeft, corner(x, y), topRight, bottomLeft, topRight, corner(right, bottom)});
}

constexpr std::size_t kRectangleCorners = 6;

} // namespace

std::optional<std::vector<BoardVertex>> TileTrianglesOnBoard(std::span<const BoardVertex> fan,
                                                             const Texture::Resource& picture) {
    const std::optional<PictureOnBoard> placed = PlaceOnBoard(fan, picture);
    if (!placed) {
        return std::nullopt;
    }
    const auto atlasWidth = static_cast<float>(picture.TextureWidth());
    const auto atlasHeight = static_cast<float>(picture.TextureHeight());
    std::vector<BoardVertex> triangles;
    triangles.reserve(picture.Tiles().size() * kRectangleCorners);
    for (const Texture::PictureTile& tile : picture.Tiles()) {
        AppendRectangle(triangles, *placed, tile.x, tile.y, tile.x + tile.width, tile.y + tile.height,
                        [&](int x, int y) {
                            return std::pair{static_cast<float>(tile.atlasX + x - tile.x) / atlasWidth,
                                             static_cast<float>(tile.atlasY + y - tile.y) / atlasHeight};
                        });
    }
    return triangles;
}

std::vector<BoardVertex> CoverTrianglesOnBoard(std::span<const BoardVertex> fan,
                                               const Texture::Resource& picture) {
    const std::optional<PictureOnBoard> placed = PlaceOnBoard(fan, picture);
    std::vector<BoardVertex> triangles;
    if (!placed || AlphaOf(placed->colour) != kArgbFullAlpha) {
        return triangles;
    }
    triangles.reserve(picture.OpaqueCover().size() * kRectangleCorners);
    for (const Texture::TexelBox& box : picture.OpaqueCover()) {
        AppendRectangle(triangles, *placed, box.x, box.y, box.x + box.width, box.y + box.height,
                        [](int, int) {
                            return std::pair{0.0f, 0.0f};
                        });
    }
    return triangles;
}

} // namespace Karst::DirectX::Primitive
