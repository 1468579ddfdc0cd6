/*
 * Turns block and egg descriptions into triangles appended to one shared mesh. A block becomes six
 * quads, which AddQuad may cut into a rim and a middle, and an egg becomes a grid of rings and
 * segments. Both paths end in AddTriangle, which settles winding and normal from a point inside
 * the piece, so the callers need not care which way round their corners run. Colours travel as
 * palette texture coordinates, looked up before the triangles are made.
 */
#include "tools/baker/models/shape_builder.hpp"

#include "tools/baker/models/turn.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace Baker::Models {
namespace {

// The rim never takes more than this share of a face's side, so small faces keep a middle.
constexpr float kWidestRimShare = 0.3f;
constexpr int kFaces = 6;

// The corners go round the quad, so c[3] lies across from c[0] and c[2] from c[1]; mixing the top
// from c[2] to c[3] instead would twist the patch.
glm::vec3 Bilinear(const glm::vec3 (&c)[4], float u, float v) {
    const glm::vec3 bottom = glm::mix(c[0], c[1], u);
    const glm::vec3 top = glm::mix(c[3], c[2], u);
    return glm::mix(bottom, top, v);
}

// An edge of 0.06 on a side of 1 gives 0.06; on a side of 0.1 it would be 0.6 and is capped at
// 0.3, leaving 0.4 for the middle. The test for a side without length avoids a division by zero.
float RimShare(float edgeWidth, float sideLength) {
    if (sideLength <= 0.0f) {
        return 0.0f;
    }
    return std::min(kWidestRimShare, edgeWidth / sideLength);
}

} // namespace

ShapeBuilder::ShapeBuilder(ModelMesh& target, const Palette& colours, std::string edge)
    : mesh(target), palette(colours), edgeColour(std::move(edge)) {}

void ShapeBuilder::Add(const Block& block) {
    const glm::quat turn = TurnOf(block.turnDegrees);
    const auto place = [&](float x, float y, float z) { return block.centre + turn * glm::vec3(x, y, z); };
    const float h = block.halfHeight;
    const glm::vec2 b = block.bottomHalfSize;
    const glm::vec2 t = block.topHalfSize;
    const glm::vec2 s = block.topShift;
    // Bottom corners 0-3 and top corners 4-7, going round the same way.
    const std::array<glm::vec3, 8> corner{
        place(-b.x, -h, -b.y),          place(b.x, -h, -b.y),           place(b.x, -h, b.y),
        place(-b.x, -h, b.y),           place(s.x - t.x, h, s.y - t.y), place(s.x + t.x, h, s.y - t.y),
        place(s.x + t.x, h, s.y + t.y), place(s.x - t.x, h, s.y + t.y)};
    // Each row goes round its face, because AddFlatQuad splits along the diagonal from the first
    // to the third corner.
    const std::array<std::array<int, 4>, kFaces> faces{{{0, 1, 5, 4},   // front (-z)
                                                        {1, 2, 6, 5},   // right (+x)
                                                        {2, 3, 7, 6},   // back (+z)
                                                        {3, 0, 4, 7},   // left (-x)
                                                        {4, 5, 6, 7},   // top
                                                        {3, 2, 1, 0}}}; // bottom
    // The mean of the corners rather than block.centre, since a shifted top moves the middle: a
    // topShift of 0.4 in x moves it by 0.2 before the turn.
    glm::vec3 inside(0.0f);
    for (const glm::vec3& point : corner) {
        inside += point / static_cast<float>(corner.size());
    }
    for (const auto& face : faces) {
        const glm::vec3 quad[4] = {
            corner[static_cast<std::size_t>(face[0])], corner[static_cast<std::size_t>(face[1])],
            corner[static_cast<std::size_t>(face[2])], corner[static_cast<std::size_t>(face[3])]};
        AddQuad(quad, inside, block.bone, block.colour, block.edgeWidth);
    }
}

void ShapeBuilder::Add(const Egg& egg) {
    const glm::vec2 texCoord = palette.TexCoordOf(egg.colour);
    // Ring 0 is the pole at +y and ring egg.rings the one at -y. Segment egg.segments is a full
    // circle on from segment 0, which closes the shape.
    const auto point = [&](int ring, int segment) {
        const float polar = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(egg.rings);
        const float around =
            glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(egg.segments);
        const glm::vec3 unit(std::sin(polar) * std::cos(around), std::cos(polar),
                             std::sin(polar) * std::sin(around));
        return egg.centre + unit * egg.radii;
    };
    for (int ring = 0; ring < egg.rings; ++ring) {
        for (int segment = 0; segment < egg.segments; ++segment) {
            const glm::vec3 a = point(ring, segment);
            const glm::vec3 b = point(ring, segment + 1);
            const glm::vec3 c = point(ring + 1, segment + 1);
            const glm::vec3 d = point(ring + 1, segment);
            // The poles' quads shrink to triangles.
            if (ring > 0) {
                // In ring 0 both a and b are the pole, so this triangle would have no area; in the
                // last ring the same holds for c and d below. With 8 rings and 12 segments, 2 * 7
                // * 12 = 168 triangles remain.
                AddTriangle(a, b, c, egg.centre, egg.bone, texCoord);
            }
            if (ring + 1 < egg.rings) {
                AddTriangle(a, c, d, egg.centre, egg.bone, texCoord);
            }
        }
    }
}

void ShapeBuilder::AddQuad(const glm::vec3 (&corners)[4], const glm::vec3& inside, int bone,
                           const std::string& colour, float edgeWidth) {
    const glm::vec2 middle = palette.TexCoordOf(colour);
    if (edgeWidth <= 0.0f) {
        AddFlatQuad(corners, inside, bone, middle);
        return;
    }
    const glm::vec2 rim = palette.TexCoordOf(edgeColour);
    // Opposite sides are averaged because tapered faces have unequal ones. Sides of 1.0 and 0.5
    // give 0.75, so an edge of 0.06 becomes a share of 0.08: a rim 0.08 wide at the long side and
    // 0.04 at the short one.
    const float width =
        0.5f * (glm::distance(corners[0], corners[1]) + glm::distance(corners[3], corners[2]));
    const float height =
        0.5f * (glm::distance(corners[0], corners[3]) + glm::distance(corners[1], corners[2]));
    const float su = RimShare(edgeWidth, width);
    const float sv = RimShare(edgeWidth, height);
    const std::array<float, 4> us{0.0f, su, 1.0f - su, 1.0f};
    const std::array<float, 4> vs{0.0f, sv, 1.0f - sv, 1.0f};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const glm::vec3 cell[4] = {
                Bilinear(corners, us[column], vs[row]), Bilinear(corners, us[column + 1], vs[row]),
                Bilinear(corners, us[column + 1], vs[row + 1]), Bilinear(corners, us[column], vs[row + 1])};
            const bool centre = row == 1 && column == 1;
            AddFlatQuad(cell, inside, bone, centre ? middle : rim);
        }
    }
}

void ShapeBuilder::AddFlatQuad(const glm::vec3 (&corners)[4], const glm::vec3& inside, int bone,
                               const glm::vec2& texCoord) {
    AddTriangle(corners[0], corners[1], corners[2], inside, bone, texCoord);
    AddTriangle(corners[0], corners[2], corners[3], inside, bone, texCoord);
}

void ShapeBuilder::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                               const glm::vec3& inside, int bone, const glm::vec2& texCoord) {
    glm::vec3 normal = glm::cross(b - a, c - a);
    // The length of the cross product is twice the triangle's area; past the test below it is also
    // a divisor that cannot be zero.
    const float area = glm::length(normal);
    if (area <= 1e-9f) {
        return; // A rim share of zero leaves slivers with nothing to show.
    }
    normal /= area;
    const glm::vec3 outward = (a + b + c) / 3.0f - inside;
    // The game's front faces wind clockwise seen from outside: their cross product points out.
    const bool facesOut = glm::dot(normal, outward) >= 0.0f;
    // Taken before the vertices are pushed, so it is the index of the first of the three.
    // Triangles share no vertices, which lets neighbours differ in normal and colour.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const glm::vec3 out = facesOut ? normal : -normal;
    for (const glm::vec3& corner : {a, b, c}) {
        mesh.vertices.push_back({corner, out, texCoord, bone});
    }
    if (facesOut) {
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
    } else {
        // Swapping the last two corners reverses the winding, in step with the flipped normal.
        mesh.indices.insert(mesh.indices.end(), {base, base + 2, base + 1});
    }
}

} // namespace Baker::Models
