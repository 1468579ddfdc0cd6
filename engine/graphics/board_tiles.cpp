#include "engine/graphics/board_tiles.hpp"

#include "engine/graphics/texture_resource.hpp"

#include <glm/vec3.hpp>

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

} // namespace

std::optional<std::vector<BoardVertex>> TileTrianglesOnBoard(std::span<const BoardVertex> fan,
                                                             const Texture::Resource& picture) {
    if (!ShowsWholePictureFlat(fan) || picture.imageInfo.width <= 0 || picture.imageInfo.height <= 0) {
        return std::nullopt;
    }
    // The picture's top-left corner (texture 0, 0) and its steps right and down, on the board.
    const glm::vec3 origin = PositionOf(fan[1]);
    const glm::vec3 across = (PositionOf(fan[2]) - origin) / static_cast<float>(picture.imageInfo.width);
    const glm::vec3 down = (PositionOf(fan[0]) - origin) / static_cast<float>(picture.imageInfo.height);
    const auto atlasWidth = static_cast<float>(picture.TextureWidth());
    const auto atlasHeight = static_cast<float>(picture.TextureHeight());
    const std::uint32_t colour = fan[0].colour;
    const auto corner = [&](int x, int y, const Texture::PictureTile& tile) {
        const glm::vec3 at = origin + across * static_cast<float>(x) + down * static_cast<float>(y);
        return BoardVertex{at.x,
                           at.y,
                           at.z,
                           colour,
                           static_cast<float>(tile.atlasX + x - tile.x) / atlasWidth,
                           static_cast<float>(tile.atlasY + y - tile.y) / atlasHeight};
    };
    std::vector<BoardVertex> triangles;
    triangles.reserve(picture.Tiles().size() * 6);
    for (const Texture::PictureTile& tile : picture.Tiles()) {
        const int right = tile.x + tile.width;
        const int bottom = tile.y + tile.height;
        // The board's own fan order: bottom left, top left, top right, then bottom right.
        const BoardVertex bottomLeft = corner(tile.x, bottom, tile);
        const BoardVertex topRight = corner(right, tile.y, tile);
        triangles.insert(triangles.end(), {bottomLeft, corner(tile.x, tile.y, tile), topRight, bottomLeft,
                                           topRight, corner(right, bottom, tile)});
    }
    return triangles;
}

} // namespace Karst::DirectX::Primitive
