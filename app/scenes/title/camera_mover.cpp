/*
 * Shifts an eye and a look-at point by equal steps, which keeps the viewing direction constant.
 * StartMove fixes the target and direction, then Update steps there and reopens the mover for the
 * next StartMove.
 */
#include "app/scenes/title/camera_mover.hpp"

#include "engine/graphics/camera_manager.hpp"

#include <algorithm>
#include <cmath>

namespace {
float LongestAxis(const glm::vec3& offset) {
    return std::max({std::fabs(offset.x), std::fabs(offset.y), std::fabs(offset.z)});
}
} // namespace

void CameraMover::Apply() {
    targetEye = eye;
    targetLookAt = lookAt;
    ShowOnCamera();
}

bool CameraMover::StartMove(const glm::vec3& newTargetEye, float newSpeed) {
    if (moving) {
        return false;
    }
    const glm::vec3 offset = newTargetEye - eye;
    targetEye = newTargetEye;
    targetLookAt = lookAt + offset;
    if (newSpeed > 0.0f) {
        speed = newSpeed;
    }
    const float longest = LongestAxis(offset);
    // Dividing by the longest axis makes that axis advance by speed: y from 22.5 to -0.5 at 0.15
    // takes 154 frames. A zero offset would divide by zero.
    direction = longest > 0.0f ? offset / longest : glm::vec3(0.0f);
    moving = true;
    return true;
}

void CameraMover::Update() {
    if (eye != targetEye) {
        if (LongestAxis(targetEye - eye) <= speed) {
            eye = targetEye;
            lookAt = targetLookAt;
        } else {
            eye += speed * direction;
            lookAt += speed * direction;
        }
        ShowOnCamera();
    }
    // Also ends a move whose target is the current eye, which takes no step above.
    if (eye == targetEye) {
        moving = false;
        direction = glm::vec3(0.0f);
    }
}

void CameraMover::ShowOnCamera() const {
    auto* camera = Karst::DirectX::Camera::Manager::Instance();
    if (camera == nullptr) {
        return;
    }
    camera->eye = eye;
    camera->lookAt = lookAt;
    camera->Update();
}
