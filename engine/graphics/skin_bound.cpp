#include "engine/graphics/skin_bound.hpp"

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace Karst::DirectX::Animation {
namespace {

/// How far a matrix's linear part can stretch a length at most (its Frobenius norm, never less
/// than the largest stretch).
float LargestStretch(const glm::mat4& matrix) {
    float sum = 0.0f;
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            sum += matrix[column][row] * matrix[column][row];
        }
    }
    return std::sqrt(sum);
}

/// The view's four sides as clip-space half-spaces (x and y within w): a point p is on the seen
/// side of a side q when dot(q, p) >= 0. Whatever lies behind the eye is beyond one of them too.
std::array<glm::vec4, 4> SeenSides(const glm::mat4& viewProjection) {
    const auto row = [&viewProjection](int i) {
        return glm::vec4(viewProjection[0][i], viewProjection[1][i], viewProjection[2][i], viewProjection[3][i]);
    };
    const glm::vec4 x = row(0);
    const glm::vec4 y = row(1);
    const glm::vec4 w = row(3);
    return {w + x, w - x, w + y, w - y};
}

} // namespace

SkinBound BoundOf(std::span<const glm::vec3> points, bool weightsHold) {
    if (points.empty()) {
        return {};
    }
    glm::vec3 lowest = points.front();
    glm::vec3 highest = points.front();
    for (const glm::vec3& point : points) {
        lowest = glm::min(lowest, point);
        highest = glm::max(highest, point);
    }
    SkinBound bound;
    bound.centre = (lowest + highest) * 0.5f;
    for (const glm::vec3& point : points) {
        bound.radius = std::max(bound.radius, glm::distance(point, bound.centre));
    }
    bound.holds = weightsHold && std::isfinite(bound.radius);
    return bound;
}

bool MayBeSeen(const SkinBound& bound, std::span<const glm::mat4> boneMatrices, const glm::mat4& viewProjection) {
    if (!bound.holds || boneMatrices.empty()) {
        return true;
    }
    // A blended vertex lies among its bones' places for it, so one sphere round the bound as each
    // bone moves it holds them all.
    const glm::vec3 centre(boneMatrices.front() * glm::vec4(bound.centre, 1.0f));
    float radius = 0.0f;
    for (const glm::mat4& bone : boneMatrices) {
        const glm::vec3 moved(bone * glm::vec4(bound.centre, 1.0f));
        radius = std::max(radius, glm::distance(moved, centre) + bound.radius * LargestStretch(bone));
    }
    if (!std::isfinite(radius) || !std::isfinite(centre.x + centre.y + centre.z)) {
        return true;
    }
    // Weights a hair over 1 put a vertex as far beyond its bones' places as the hair times its
    // distance from the origin.
    constexpr float kWeightSlack = 1.0e-3f;
    radius += kWeightSlack * (glm::length(centre) + radius);
    for (const glm::vec4& side : SeenSides(viewProjection)) {
        const float length = glm::length(glm::vec3(side));
        // Beyond this side by more than the radius: no point of the sphere is seen.
        if (glm::dot(glm::vec3(side), centre) + side.w < -radius * length) {
            return false;
        }
    }
    return true;
}

} // namespace Karst::DirectX::Animation
