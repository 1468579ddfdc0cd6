/*
 * Turns the public eye, lookAt and up into a view matrix and hands it to the render device with
 * the projection. Init must run first, as it computes the projection and picks up the device.
 * AddShake only stores a shake, which later Update calls use up one frame at a time.
 */
#include "engine/graphics/camera_manager.hpp"

#include "engine/graphics/device_manager.hpp"
#include "engine/graphics/matrix_math.hpp"
#include "engine/platform/render_device.hpp"

#include <algorithm>
#include <cmath>

namespace Karst::DirectX::Camera {

namespace {
constexpr glm::vec3 kStartEye{0.0f, 3.0f, -10.0f};
constexpr glm::vec3 kStartLookAt{0.0f, 0.0f, 0.0f};
constexpr glm::vec3 kStartUp{0.0f, 1.0f, 0.0f};
constexpr float kFieldOfView = 0.7853982f;
constexpr float kNearZ = 1.0f;
constexpr float kFarZ = 1000.0f;
// One shake period lasts a third of a 20-frame unit: the sine advances 0.3 pi per frame.
constexpr float kShakePeriod = 0.33333334f;
constexpr float kShakeFrameUnit = 20.0f;
} // namespace

void Manager::Init() {
    // If the context had no device yet, this stays null and a later call sets everything again.
    if (device != nullptr) {
        return;
    }
    device = DirectX::Manager::context.device;
    eye = kStartEye;
    lookAt = kStartLookAt;
    up = kStartUp;
    const float aspect = static_cast<float>(DirectX::Manager::context.screenWidth) /
                         static_cast<float>(DirectX::Manager::context.screenHeight);
    projection = Math::PerspectiveFovLH(kFieldOfView, aspect, kNearZ, kFarZ);
    shakeFrames = 0;
}

void Manager::Update() {
    if (shakeFrames > 0) {
        // The count runs down, so the phase runs backwards: 5 frames left give 1.5 pi, a sine of
        // -1.
        const float theta = 2.0f * Math::kPi / kShakePeriod * (static_cast<float>(shakeFrames) / kShakeFrameUnit);
        const glm::vec3 offset = shakeDirection * shakeAmplitude * std::sin(theta);
        // Moving both points equally shifts the view without turning it; the offset stays in them
        // until they are rewritten.
        eye += offset;
        lookAt += offset;
        --shakeFrames;
    }
    view = Math::LookAtLH(eye, lookAt, up);
    if (device != nullptr) {
        device->SetTransform(Platform::TransformKind::View, view);
        device->SetTransform(Platform::TransformKind::Projection, projection);
    }
}

void Manager::AddShake(int frames, float amplitude, const glm::vec3& direction) {
    // With 50 frames left, adding 20 gives 60, not 70.
    shakeFrames = std::min(shakeFrames + frames, kMaxShakeFrames);
    shakeAmplitude = amplitude;
    shakeDirection = Math::Normalize(direction);
}

} // namespace Karst::DirectX::Camera
