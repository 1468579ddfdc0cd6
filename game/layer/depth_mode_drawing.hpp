#pragma once

#include "engine/graphics/cover_marks.hpp"

#include <cstdint>

namespace Karst::DirectX::Primitive {
class BoardPolygon;
}

// How a board on a depth level is drawn through the depth-of-field shader, by its place
// relative to the player's level: terrain pieces, materials, pendulums and static flasks share it.

/// The three draw modes, as the layer states number them.
enum class DepthMode : std::int32_t { Front = 0, Active = 1, Back = 2 };

/// Draws board in mode: a flat silhouette in front, outlined on the player's level, faded by
/// distance behind it. Nothing while the stage's objects are hidden.
void DrawWithDepthMode(std::int32_t mode, Karst::DirectX::Primitive::BoardPolygon& board);
/// Adds to marks where board, drawn in mode this frame, will hide what lies behind it: in every mode
/// but a level behind that lies too far back to be drawn, its pixels keep the picture's alpha.
void MarkCoverWithDepthMode(std::int32_t mode, const Karst::DirectX::Primitive::BoardPolygon& board,
                            Karst::DirectX::Primitive::CoverMarks& marks);
