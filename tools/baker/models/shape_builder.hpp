#pragma once

#include "tools/baker/models/model_mesh.hpp"
#include "tools/baker/models/palette.hpp"

#include <glm/vec3.hpp>
#include <string>

// Cuts the paper pieces of a character into its skin: blocks (boxes that may taper, lean and
// turn) whose every face has a thin dark edge, and smooth egg shapes without one.
namespace Baker::Models {

/// A box whose top and bottom faces may differ in size: a limb, a skirt, a cap.
struct Block {
    /// The bone that carries the piece.
    int bone = 0;
    /// Middle of the piece in the model's rest pose.
    glm::vec3 centre{0.0f};
    /// Half the height (y).
    float halfHeight = 0.5f;
    /// Half the width (x) and depth (z) of the bottom face and of the top face.
    glm::vec2 bottomHalfSize{0.5f};
    glm::vec2 topHalfSize{0.5f};
    /// Shifts the top face in x and z against the bottom one, for pieces that lean.
    glm::vec2 topShift{0.0f};
    /// Turns the finished piece about its middle (x, then y, then z, in degrees).
    glm::vec3 turnDegrees{0.0f};
    std::string colour;
    /// Width of the dark edge round every face; 0 for none.
    float edgeWidth = 0.06f;
};

/// An egg shape: a head, a germ's body, a hand.
struct Egg {
    int bone = 0;
    glm::vec3 centre{0.0f};
    glm::vec3 radii{0.5f};
    std::string colour;
    int rings = 8;
    int segments = 12;
};

class ShapeBuilder final {
public:
    /// Pieces are added to mesh, coloured from palette; both must outlive the builder.
    ShapeBuilder(ModelMesh& mesh, const Palette& palette, std::string edgeColour);
    ShapeBuilder(const ShapeBuilder&) = delete;
    ShapeBuilder& operator=(const ShapeBuilder&) = delete;

    /// Adds a block, each face split into a coloured middle and a dark rim.
    void Add(const Block& block);
    /// Adds a smooth egg in one colour.
    void Add(const Egg& egg);

private:
    void AddQuad(const glm::vec3 (&corners)[4], const glm::vec3& inside, int bone, const std::string& colour,
                 float edgeWidth);
    void AddFlatQuad(const glm::vec3 (&corners)[4], const glm::vec3& inside, int bone,
                     const glm::vec2& texCoord);
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& inside,
                     int bone, const glm::vec2& texCoord);

    ModelMesh& mesh;
    const Palette& palette;
    std::string edgeColour;
};

} // namespace Baker::Models
