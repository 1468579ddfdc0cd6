/*
 * Turns plain dimensions into Box2D shapes and stores each, with its offset and material, in a
 * holder that has no shape yet. The builders share one path: CanFill tests the holder, material
 * and offset, the builder tests its own dimensions, and only then is a shape allocated and handed
 * to Fill. A refusal therefore leaves the holder as it was. The offset is built into the shape's
 * own coordinates, so the shape already sits in its place on the body.
 */
#include "game/physics/shape_builders.hpp"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_common.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>
#include <cstddef>
#include <iostream>
#include <memory>
#include <string_view>
#include <utility>

namespace Tumble::Physics {

namespace {

// Box2D merges polygon corners closer than half its linear slop and cannot compute the mass
// of a polygon without area; a body with such a shape ends up with positions that are not
// numbers. These limits keep every shape well clear of that.
constexpr float kSmallestHalfSize = 0.5f * b2_linearSlop;
// With Box2D's default slop of 0.005 the limits come to a half size of 0.0025, a side of 0.005 and
// an area of 0.0000125.
constexpr float kSmallestEdgeLength = b2_linearSlop;
constexpr float kSmallestTriangleArea = 0.5f * b2_linearSlop * b2_linearSlop;

bool Refuse(std::string_view shape, std::string_view reason) {
    std::cerr << "quillowby: no " << shape << " fixture made: " << reason << '\n';
    return false;
}

// Density must also be at least 0, since Box2D derives mass from it; restitution and friction need
// only be finite, so negative values pass.
bool IsUsable(const FixtureMaterial& material) {
    return std::isfinite(material.density) && material.density >= 0.0f &&
           std::isfinite(material.restitution) && std::isfinite(material.friction);
}

// The checks every builder shares: an empty holder, a usable material, a finite offset.
bool CanFill(const BodyFixture& holder, std::string_view shape, b2Vec2 offset,
             const FixtureMaterial& material) {
    if (holder.shape != nullptr) {
        return false;
    }
    if (!IsUsable(material)) {
        return Refuse(shape, "the density must be 0 or more and every value a number");
    }
    if (!offset.IsValid()) {
        return Refuse(shape, "the offset is not a number");
    }
    return true;
}

void Fill(BodyFixture& holder, std::unique_ptr<b2Shape> shape, b2Vec2 offset,
          const FixtureMaterial& material) {
    holder.shape = std::move(shape);
    holder.offset = offset;
    holder.material = material;
}

// The sign follows the winding: (0, 0), (1, 0), (0, 1) gives 1, twice the area of 0.5, and the
// same corners in reverse order give -1.
float TwiceSignedArea(const std::array<b2Vec2, 3>& points) {
    return b2Cross(points[1] - points[0], points[2] - points[0]);
}

bool HasShortSide(const std::array<b2Vec2, 3>& points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (b2Distance(points[i], points[(i + 1) % points.size()]) < kSmallestEdgeLength) {
            return true;
        }
    }
    return false;
}

} // namespace

bool MakeBox(BodyFixture& holder, b2Vec2 offset, b2Vec2 halfSize, FixtureMaterial material) {
    if (!CanFill(holder, "box", offset, material)) {
        return false;
    }
    // IsValid is needed beside the limits, because a NaN compares false with < and would slip past
    // both.
    if (!halfSize.IsValid() || halfSize.x < kSmallestHalfSize || halfSize.y < kSmallestHalfSize) {
        return Refuse("box", "the half width and half height must be positive numbers");
    }
    auto box = std::make_unique<b2PolygonShape>();
    box->SetAsBox(halfSize.x, halfSize.y, offset, 0.0f);
    box->m_radius = kPolygonRadius;
    Fill(holder, std::move(box), offset, material);
    return true;
}

bool MakeTriangle(BodyFixture& holder, const std::array<b2Vec2, 3>& points, b2Vec2 offset,
                  FixtureMaterial material) {
    if (!CanFill(holder, "triangle", offset, material)) {
        return false;
    }
    std::array<b2Vec2, 3> corners{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (!points[i].IsValid()) {
            return Refuse("triangle", "a corner is not a number");
        }
        corners[i] = points[i] + offset;
    }
    // Both tests are needed: (0, 0), (1, 0), (2, 0) has long sides but no area, while a side of
    // 0.001 next to one of 100 can enclose enough area and would still be merged. The absolute
    // value lets either winding through.
    if (HasShortSide(corners) || std::abs(TwiceSignedArea(corners)) < 2.0f * kSmallestTriangleArea) {
        return Refuse("triangle", "two corners coincide or all three lie on one line");
    }
    auto triangle = std::make_unique<b2PolygonShape>();
    triangle->Set(corners.data(), static_cast<int32>(corners.size()));
    triangle->m_radius = kPolygonRadius;
    Fill(holder, std::move(triangle), offset, material);
    return true;
}

bool MakeCircle(BodyFixture& holder, b2Vec2 offset, float radius, FixtureMaterial material) {
    if (!CanFill(holder, "circle", offset, material)) {
        return false;
    }
    // No slop limit applies here: a circle has no corners to merge, so even a radius of 0.001 is
    // accepted.
    if (!std::isfinite(radius) || radius <= 0.0f) {
        return Refuse("circle", "the radius must be a positive number");
    }
    auto circle = std::make_unique<b2CircleShape>();
    circle->m_p = offset;
    circle->m_radius = radius;
    Fill(holder, std::move(circle), offset, material);
    return true;
}

bool MakeEdge(BodyFixture& holder, b2Vec2 from, b2Vec2 to, b2Vec2 offset, FixtureMaterial material) {
    if (!CanFill(holder, "edge", offset, material)) {
        return false;
    }
    if (!from.IsValid() || !to.IsValid()) {
        return Refuse("edge", "an end is not a number");
    }
    if (b2Distance(from, to) < kSmallestEdgeLength) {
        return Refuse("edge", "its two ends coincide");
    }
    auto edge = std::make_unique<b2EdgeShape>();
    // A two-sided edge collides from both sides and stores no neighbouring vertices, so the edges
    // of a chain can be made one by one.
    edge->SetTwoSided(from + offset, to + offset);
    edge->m_radius = kPolygonRadius;
    Fill(holder, std::move(edge), offset, material);
    return true;
}

} // namespace Tumble::Physics
