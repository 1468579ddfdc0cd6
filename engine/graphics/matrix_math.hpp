#pragma once

#include "engine/platform/render_states.hpp"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

// The matrix helpers the engine is written against. Matrices keep the Direct3D layout:
// element [3] is the translation row and the engine's "p × M" is glm's M * p, so the
// engine's product A × B (A first) is glm's B * A.
namespace Karst::DirectX::Math {

inline constexpr float kPi = 3.141592654f;

/// Left-handed view matrix looking from eye at lookAt.
glm::mat4 LookAtLH(const glm::vec3& eye, const glm::vec3& lookAt, const glm::vec3& up);
/// Left-handed perspective projection with depth 0 at near and 1 at far.
glm::mat4 PerspectiveFovLH(float fieldOfViewY, float aspect, float nearZ, float farZ);
/// Rotation that applies roll about z first, then pitch about x, then yaw about y.
glm::mat4 RotationYawPitchRoll(float yaw, float pitch, float roll);
/// A × B in the engine's order: A applies first.
glm::mat4 Multiply(const glm::mat4& first, const glm::mat4& second);
/// Projects a world point to back-buffer pixels (x right, y down) and depth (viewport's range).
glm::vec3 Project(const glm::vec3& point, const Platform::Viewport& viewport, const glm::mat4& projection,
                  const glm::mat4& view, const glm::mat4& world);
/// Unit vector along v; the zero vector stays zero.
glm::vec3 Normalize(const glm::vec3& v);

} // namespace Karst::DirectX::Math
