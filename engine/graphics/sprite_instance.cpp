#include "engine/graphics/sprite_instance.hpp"

#include "engine/graphics/device_manager.hpp"
#include "engine/platform/render_device.hpp"

#include <algorithm>
#include <array>

namespace Karst::DirectX::Sprite {
namespace {

std::uint32_t WithAlpha(std::uint32_t argb, float alpha) {
    const auto alphaByte = static_cast<std::uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
    return (argb & 0x00FFFFFFu) | (alphaByte << 24);
}

/// Screen pictures blend over what is behind them and ignore depth and facing.
void SetSpriteStates(Platform::RenderStates& states) {
    states.alphaBlendEnable = true;
    states.sourceBlend = Platform::BlendFactor::SourceAlpha;
    states.destinationBlend = Platform::BlendFactor::InverseSourceAlpha;
    states.alphaTestEnable = true;
    states.alphaReference = 0;
    states.alphaFunction = Platform::CompareFunction::NotEqual;
    states.cullMode = Platform::CullMode::None;
    states.depthEnable = false;
    states.depthWriteEnable = false;
    states.colourOperation = Platform::TextureOperation::Modulate;
    states.alphaOperation = Platform::TextureOperation::Modulate;
}

} // namespace

void Instance::CreateSprite(int width, int height) {
    sourceRect = {0, 0, width, height};
    centre = glm::vec3(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f, 0.0f);
    if (Manager* manager = Manager::Instance()) {
        manager->Register2D(this);
    }
}

void Instance::Draw() {
    Platform::RenderDevice* device = Manager::context.device;
    if (!visible || device == nullptr) {
        return;
    }
    const glm::vec3 position = Position();
    const float left = position.x - centre.x * scale.x;
    const float top = position.y - centre.y * scale.y;
    const float right = left + static_cast<float>(sourceRect.right - sourceRect.left) * scale.x;
    const float bottom = top + static_cast<float>(sourceRect.bottom - sourceRect.top) * scale.y;
    const std::uint32_t tint = WithAlpha(colour, alpha);
    const std::array<Platform::ScreenVertex, 4> fan{{{left, top, 0.0f, tint, 0.0f, 0.0f},
                                                     {right, top, 0.0f, tint, 1.0f, 0.0f},
                                                     {right, bottom, 0.0f, tint, 1.0f, 1.0f},
                                                     {left, bottom, 0.0f, tint, 0.0f, 1.0f}}};
    const Platform::RenderStates saved = device->States();
    SetSpriteStates(device->States());
    device->DrawScreenQuad(fan);
    device->States() = saved;
}

} // namespace Karst::DirectX::Sprite
