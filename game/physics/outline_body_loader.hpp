#pragma once

#include <box2d/b2_math.h>

#include <filesystem>

namespace Tumble::Physics::Module {
class Body;
}

// Reads the collision outline of a layer piece: the vertex part of a Wavefront OBJ export,
// turned into a closed chain of edges on a static body. The terrain of every depth level is
// made of such pieces.
namespace Tumble::Physics {

/// The size the outline loader works out for the piece's board, by its own running rule.
struct OutlineExtents final {
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    float centerX = 0.0f;
    float centerY = 0.0f;
};

/// Outline files are modelled at one sixth of the game's size.
inline constexpr float kOutlineScale = 6.0f;

/// Builds a static body at `position` with a tiny circle fixture, then one edge from each
/// "v" line's x and y (times `kOutlineScale`) to the next, and a last edge back to the
/// first vertex. Reading stops at the first "vn" word or at the end of the file. Every
/// vertex updates `extents`. False, and neither the body nor `extents` changes, when the body
/// already has a Box2D body or (with a message) the file cannot be read or a "v" is not
/// followed by two numbers.
bool LoadOutlineBody(Module::Body& body, b2Vec2 position, OutlineExtents& extents,
                     const std::filesystem::path& path);

} // namespace Tumble::Physics
