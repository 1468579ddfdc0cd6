/*
 * Wraps glm for the engine's left-handed, row-style matrix conventions and adds the projection to
 * screen pixels that the 3-D pass takes its sort depth from.
 */
#include "engine/graphics/matrix_math.hpp"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

namespace Karst::DirectX::Math {

glm::mat4 LookAtLH(const glm::vec3& eye, const glm::vec3& lookAt, const glm::vec3& up) {
    return glm::lookAtLH(eye, lookAt, up);
}

glm::mat4 PerspectiveFovLH(float fieldOfViewY, float aspect, float nearZ, float farZ) {
    return glm::perspectiveLH_ZO(fieldOfViewY, aspect, nearZ, farZ);
}

glm::mat4 RotationYawPitchRoll(float yaw, float pitch, float roll) {
    const glm::mat4 identity(1.0f);
    // In glm the rightmost factor applies first, hence roll stands last.
    return glm::rotate(identity, yaw, glm::vec3(0, 1, 0)) * glm::rotate(identity, pitch, glm::vec3(1, 0, 0)) *
           glm::rotate(identity, roll, glm::vec3(0, 0, 1));
}

glm::mat4 Multiply(const glm::mat4& first, const glm::mat4& second) { return second * first; }

glm::vec3 Project(const glm::vec3& point, const Platform::Viewport& viewport, const glm::mat4& projection,
                  const glm::mat4& view, const glm::mat4& world) {
    const glm::vec4 clip = projection * view * world * glm::vec4(point, 1.0f);
    // A point in the eye plane has w = 0 and is left undivided.
    const glm::vec3 ndc = clip.w != 0.0f ? glm::vec3(clip) / clip.w : glm::vec3(clip);
    // Y is flipped because pixels count downwards: in an 800 by 600 viewport at the origin, ndc
    // (0, 1) lands on pixel (400, 0).
    return {static_cast<float>(viewport.x) + (1.0f + ndc.x) * static_cast<float>(viewport.width) * 0.5f,
            static_cast<float>(viewport.y) + (1.0f - ndc.y) * static_cast<float>(viewport.height) * 0.5f,
            viewport.minZ + ndc.z * (viewport.maxZ - viewport.minZ)};
}

glm::vec3 Normalize(const glm::vec3& v) {
    const float length = glm::length(v);
    // Dividing by a zero length would give NaN.
    return length > 0.0f ? v / length : glm::vec3(0.0f);
}

} // namespace Karst::DirectX::Math
