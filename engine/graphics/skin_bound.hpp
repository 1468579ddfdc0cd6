#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <span>

// Whether a bone combination of a skinned mesh can show on screen, told without drawing it: a
// software renderer spends its one drawing thread on every vertex and face it is given, and
// most of a stage's animated models stand beyond the screen's edges at any moment.
namespace Karst::DirectX::Animation {

/// A sphere in the mesh's own space holding every vertex of one bone combination.
struct SkinBound {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
    /// Whether every vertex's weights are between 0 and 1 and add up to at most 1, so that the
    /// blended vertex lies among where its bones alone would put it; without that nothing is
    /// known of where it goes, and the combination always counts as seen.
    bool holds = false;
};

/// The sphere round points, holding when the weights held.
SkinBound BoundOf(std::span<const glm::vec3> points, bool weightsHold);

/// False only when no vertex of the combination can land inside the view: the bound moved by
/// each bone matrix (boneMatrices, as the shader blends by them) is wholly beyond one side of
/// viewProjection's view.
bool MayBeSeen(const SkinBound& bound, std::span<const glm::mat4> boneMatrices, const glm::mat4& viewProjection);

} // namespace Karst::DirectX::Animation
