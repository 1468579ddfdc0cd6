#pragma once

#include "engine/graphics/anime_controller.hpp"
#include "engine/graphics/drawable_instance.hpp"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Karst::Platform {
class RenderDevice;
class VertexLayout;
} // namespace Karst::Platform

// A textured quad standing in the 3-D scene: stage pieces, materials, items, objects, effects
// and backgrounds are all boards. A board can also play a texture animation.
namespace Karst::DirectX::Primitive {

/// One corner of a board, 24 bytes: position, ARGB colour, texture coordinates (v = 0 at the top).
struct BoardVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::uint32_t colour = 0xFFFFFFFFu;
    float u = 0.0f;
    float v = 0.0f;
};
static_assert(sizeof(BoardVertex) == 24, "BoardVertex must match its vertex layout byte for byte");

/// Position, diffuse colour, texture coordinates: the layout of BoardVertex.
const Platform::VertexLayout& BoardVertexLayout();

/// The size a board is made with: half its width and half its height, and three values the
/// board keeps for its owner without using them.
struct BoardSizeRecord {
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    std::array<float, 3> reserved{};
};

/// The most corners a board has.
inline constexpr int kMaxBoardVertices = 4;

class BoardPolygon : public Interface::DrawableInstance, public Texture::AnimeController {
public:
    BoardPolygon() = default;
    /// Lets go of the texture.
    ~BoardPolygon() override;

    /// Shows the picture at texturePath from the texture cache, letting go of the previous one.
    void Load(const std::string& texturePath) override;
    /// Advances the texture animation, then draws the fan of corners with its texture times the
    /// corner colours, moved by -pivotOffset before world: through the shader with drawPass when
    /// there is one, otherwise with the built-in shading. Nothing while invisible, before the
    /// corners are set, without a texture resource, or with more corners than the first SetVertices gave.
    void Draw() override;
    /// Adds to marks, in world space, where the board will hide everything behind it when drawn
    /// opaque: its picture's opaque cover. Only an upright quad of fully opaque corners that shows
    /// its whole picture and plays no texture animation has one; false when nothing was added.
    bool MarkCover(std::vector<BoardVertex>& marks) const;
    /// The world z of the plane the board lies in, when that plane faces the camera straight:
    /// its corners share one z of their own and its placement turns them out of no z plane.
    /// Nothing otherwise, and nothing before the corners are set.
    std::optional<float> FacingPlaneZ() const;

    /// Makes an upright quad of the record's half-size at position (rotation and scale kept), in
    /// the plane z = localZ of its own space, loading texturePath when given. Colour 0 means opaque
    /// white. The corners run bottom-left, top-left, top-right, bottom-right.
    virtual bool CreateBoard(const std::optional<std::string>& texturePath, const BoardSizeRecord& size,
                             const glm::vec3& position, std::uint32_t colour, float localZ);
    /// Replaces the corners (one to four). The first call fixes how many the board can ever draw:
    /// later calls with more are kept but the board is not drawn. False for a count outside 1 to 4.
    virtual bool SetVertices(std::span<const BoardVertex> source);
    /// Copies the corners from first on into destination; false when they lie beyond the number
    /// the first SetVertices gave.
    virtual bool ReadVertices(std::span<BoardVertex> destination, int first) const;
    /// Remakes the corners at the current position, white with the opacity alpha (clamped to
    /// 0..1, 255 steps, truncated) and local z 0.
    virtual void SetAlpha(float alpha);

    /// world moved by -pivotOffset first: where the board's corners are drawn.
    glm::mat4 PlacedWorld() const;

    /// The device drawn on, taken at the first SetVertices; null before it and without a device.
    Platform::RenderDevice* device = nullptr;
    /// The corners as drawn, sized by the first SetVertices.
    std::vector<BoardVertex> vertexBuffer;
    std::int32_t vertexCount = 0;
    BoardSizeRecord sizeRecord;
    std::array<BoardVertex, kMaxBoardVertices> vertices{};
    /// Where owners keep the rotation they apply with SetRotation.
    glm::vec3 rotation{0.0f};
    /// The board's own point that sits at its position.
    glm::vec3 pivotOffset{0.0f};
};

} // namespace Karst::DirectX::Primitive
