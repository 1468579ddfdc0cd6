/*
 * Rebuilds the three axis rows of a world matrix when the rotation or the scale changes, keeping
 * the position.
 */
#include "engine/graphics/transform.hpp"

#include "engine/graphics/matrix_math.hpp"

#include <glm/ext/matrix_transform.hpp>

namespace Karst::Interface {

void Transform::SetRotation(const glm::vec3& rotation) {
    const glm::vec4 translation = world[3];
    world = DirectX::Math::RotationYawPitchRoll(rotation.y, rotation.z, rotation.x);
    world[3] = translation;
    // The fresh rotation carries no scale.
    ApplyScale();
}

void Transform::SetScale(float sx, float sy, float sz) {
    // ApplyScale multiplies, so the old scale must go first: from 2 to 3 gives 3, not 6.
    for (int row = 0; row < 3; ++row) {
        world[row] = glm::vec4(DirectX::Math::Normalize(glm::vec3(world[row])), world[row].w);
    }
    scale = {sx, sy, sz};
    ApplyScale();
}

void Transform::ApplyScale() {
    // Scaling × world: each of the three axis rows grows by its own factor.
    for (int row = 0; row < 3; ++row) {
        world[row] *= scale[row];
    }
}

} // namespace Karst::Interface
