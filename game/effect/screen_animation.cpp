#include "game/effect/screen_animation.hpp"

#include "engine/graphics/device_manager.hpp"

namespace {

// The centre of the 1024 × 768 back buffer, in screen pixels.
constexpr glm::vec3 kScreenCentre{512.0f, 384.0f, 0.0f};
// The sprite's pictures change by draws, the request's wait is in frames: four draws per
// picture for every frame of wait.
constexpr std::int64_t kDrawsPerFrameOfWait = 4;

} // namespace

void ScreenAnimation::Init(const EffectRequest& requested) {
    BeginLife(requested, kLifeFromAnimation, {1.0f});
    sprite.SetPosition(kScreenCentre);
    // Without a device the sprite would never draw, so never advance to its first picture.
    sprite.device = Karst::DirectX::Manager::context.device;
    sprite.LoadFolder(request.name);
    if (!sprite.animations.empty()) {
        sprite.animations.front()->framesPerImage = DrawsPerPicture(kDrawsPerFrameOfWait * request.frameWait);
    }
    ResolveLife(static_cast<std::int64_t>(sprite.CelCount()) * request.frameWait);
}

void ScreenAnimation::Draw() {
    sprite.Draw();
}
