#pragma once

#include "engine/core/singleton.hpp"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Karst::Platform {
class RenderDevice;
}

// The view the whole game is seen through: eye, look-at and up, a fixed perspective, and
// a short sinusoidal shake. Game cameras write eye and lookAt directly, then call Update.
namespace Karst::DirectX::Camera {

class Manager final : public Interface::Singleton<Manager> {
public:
    static constexpr int kMaxShakeFrames = 60;

    /// Takes the device (once; later calls do nothing) and sets the starting view and projection.
    void Init();
    /// Applies a running shake, rebuilds the view and hands view and projection to the device.
    void Update();
    /// Adds frames to the shake (at most 60 in all), with a new amplitude and direction.
    void AddShake(int frames, float amplitude, const glm::vec3& direction);

    glm::vec3 eye{0.0f};
    glm::vec3 lookAt{0.0f};
    glm::vec3 up{0.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 view{1.0f};
    int shakeFrames = 0;
    float shakeAmplitude = 0.0f;
    glm::vec3 shakeDirection{0.0f};

private:
    Platform::RenderDevice* device = nullptr;
};

} // namespace Karst::DirectX::Camera
