#pragma once

#include "engine/graphics/board_polygon.hpp"

#include <vector>

namespace Karst::Platform {
class RenderDevice;
}

// Where the frame's boards will hide whatever lies behind them, gathered board by board and
// marked in the depth buffer in one draw before anything of the frame is drawn.
namespace Karst::DirectX::Primitive {

/// Triangles in world space; their colours and texture coordinates mean nothing.
using CoverMarks = std::vector<BoardVertex>;

/// Marks the triangles in the current depth buffer a few depth steps further from the eye than
/// they lie, writing no colour: what is drawn behind them afterwards is dropped, while the boards
/// they came from still pass. The device's states and world transform are kept.
void DrawCoverMarks(Platform::RenderDevice& device, const CoverMarks& marks);

} // namespace Karst::DirectX::Primitive
