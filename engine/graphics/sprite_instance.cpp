#include "engine/graphics/sprite_instance.hpp"

#include "engine/graphics/device_manager.hpp"
#include "engine/graphics/texture_resource.hpp"
#include "engine/graphics/texture_resource_manager.hpp"
#include "engine/platform/message_box.hpp"
#include "engine/platform/render_device.hpp"

#include <algorithm>
#include <array>
#include <glm/vec4.hpp>

namespace Karst::DirectX::Sprite {
namespace {

constexpr const char* kSpriteFailedText = "スプライトの作成に失敗しました";
constexpr float kAlphaSteps = 255.0f;
constexpr int kAlphaShift = 24;
constexpr std::uint32_t kColourBits = 0x00FFFFFFu;

std::uint32_t WithAlpha(std::uint32_t argb, float alpha) {
    // Written so that a NaN counts as 0.
    const float opacity = alpha >= 0.0f ? std::min(alpha, 1.0f) : 0.0f;
    const auto alphaByte = static_cast<std::uint32_t>(opacity * kAlphaSteps);
    return (argb & kColourBits) | (alphaByte << kAlphaShift);
}

} // namespace

Instance::~Instance() {
    if (Texture::ResourceManager* cache = Texture::ResourceManager::Instance();
        cache && !resourceName.empty()) {
        cache->Release(resourceName);
    }
}

void Instance::Load(const std::string& texturePath) {
    Texture::ResourceManager* cache = Texture::ResourceManager::Instance();
    Texture::ImageInfo info;
    // Taken before the old one is let go, so loading the same picture again does not reread it.
    Texture::Resource* acquired = cache != nullptr ? cache->AcquireWithInfo(texturePath, info) : nullptr;
    if (cache != nullptr && !resourceName.empty()) {
        cache->Release(resourceName);
    }
    resourceName = texturePath;
    textureResource = acquired;
    resource = acquired;
    CreateSprite(info.width, info.height);
}

void Instance::CreateSprite(int width, int height) {
    device = Manager::context.device;
    sourceRect = {0, 0, width, height};
    if (device == nullptr) {
        Platform::ShowMessageBox(kSpriteFailedText);
        return;
    }
    centre = glm::vec3(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f, 0.0f);
    if (Manager* manager = Manager::Instance()) {
        manager->Register2D(this);
    }
}

void Instance::Draw() {
    if (device == nullptr || !visible || !Interface::IsGameDevice(device)) {
        return;
    }
    Advance(*this);
    const std::uint32_t tint = WithAlpha(colour, alpha);
    // The alpha test drops every texel of a fully transparent tint; a faded-out full-screen
    // board would otherwise cost a software renderer a whole screen of work for nothing.
    if ((tint >> kAlphaShift) == 0) {
        return;
    }
    const Platform::TextureId texture =
        textureResource != nullptr ? textureResource->texture : Platform::kNoTexture;
    // The shown part in texture coordinates; a plain rectangle spans the whole (white) texture.
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    if (texture != Platform::kNoTexture && textureResource->imageInfo.width > 0 &&
        textureResource->imageInfo.height > 0) {
        const auto imageWidth = static_cast<float>(textureResource->imageInfo.width);
        const auto imageHeight = static_cast<float>(textureResource->imageInfo.height);
        u0 = static_cast<float>(sourceRect.left) / imageWidth;
        v0 = static_cast<float>(sourceRect.top) / imageHeight;
        u1 = static_cast<float>(sourceRect.right) / imageWidth;
        v1 = static_cast<float>(sourceRect.bottom) / imageHeight;
    }
    const auto width = static_cast<float>(sourceRect.right - sourceRect.left);
    const auto height = static_cast<float>(sourceRect.bottom - sourceRect.top);
    // The picture's corners about its centre, carried by world into screen pixels.
    const auto corner = [&](float x, float y, float u, float v) {
        const glm::vec4 placed = world * glm::vec4(x - centre.x, y - centre.y, 0.0f, 1.0f);
        return Platform::ScreenVertex{placed.x, placed.y, 0.0f, tint, u, v};
    };
    const std::array<Platform::ScreenVertex, 4> fan{corner(0.0f, 0.0f, u0, v0), corner(width, 0.0f, u1, v0),
                                                    corner(width, height, u1, v1),
                                                    corner(0.0f, height, u0, v1)};
    const Platform::RenderStates saved = device->States();
    SetScreenPictureStates(device->States());
    device->SetTexture(texture);
    device->DrawScreenQuad(fan);
    device->States() = saved;
    device->SetTexture(Platform::kNoTexture);
}

void SetScreenPictureStates(Platform::RenderStates& states) {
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

} // namespace Karst::DirectX::Sprite
