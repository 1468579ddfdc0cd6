#pragma once

#include "engine/graphics/board_polygon.hpp"

#include <optional>
#include <span>
#include <vector>

namespace Karst::DirectX::Texture {
class Resource;
}

// A board that shows a picture kept as tiles draws only those tiles: two triangles each, laid
// on the board where the whole picture would have shown them, with the atlas's coordinates.
// The same placing lays the opaque cover of a picture on its board.
namespace Karst::DirectX::Primitive {

/// The triangles of the picture's kept tiles on the board with the given corners; nothing when
/// the corners are not the whole picture on one flat parallelogram of one colour (in the
/// order CreateBoard makes them), which only the whole texture can show.
std::optional<std::vector<BoardVertex>> TileTrianglesOnBoard(std::span<const BoardVertex> fan,
                                                             const Texture::Resource& picture);

/// The triangles of the picture's opaque cover on the board with the given corners, without
/// texture coordinates; none when the corners are not the whole picture on one flat
/// parallelogram of one fully opaque colour.
std::vector<BoardVertex> CoverTrianglesOnBoard(std::span<const BoardVertex> fan,
                                               const Texture::Resource& picture);

} // namespace Karst::DirectX::Primitive
