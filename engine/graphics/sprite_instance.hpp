#pragma once

#include "engine/graphics/anime_controller.hpp"
#include "engine/graphics/drawable_instance.hpp"
#include "engine/graphics/screen_copy.hpp"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

namespace Karst::Platform {
class RenderDevice;
struct RenderStates;
} // namespace Karst::Platform
namespace Karst::DirectX::Texture {
class Resource;
}

// A picture in screen pixels: HUD parts, fade boards, menu pictures, the assistant's bubble.
// Its world matrix places it on the 1024 x 768 back buffer: the translation is where its
// centre sits, and scale and roll turn and size it about that point. Drawn in the device
// manager's 2-D pass, ordered by priority2D; it can also play a texture animation.
namespace Karst::DirectX::Sprite {

/// The part of the picture shown, in texels from its top left.
struct SourceRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class Instance : public Interface::DrawableInstance, public Texture::AnimeController {
public:
    Instance() = default;
    /// Lets go of the picture.
    ~Instance() override;

    /// Shows the picture at texturePath from the texture cache at its own size, letting go of the previous
    /// one.
    void Load(const std::string& texturePath) override;
    /// Advances the texture animation, then draws sourceRect of the picture about centre, tinted by
    /// colour with its alpha byte taken from alpha. Nothing while invisible or before CreateSprite.
    void Draw() override;

    /// Gives the sprite the device and its size in pixels and lists it in the 2-D pass (once,
    /// however often called). Without a device it says so in a message box and stays undrawn.
    void CreateSprite(int width, int height);

    /// The device drawn on; null until CreateSprite.
    Platform::RenderDevice* device = nullptr;
    /// The picture shown, or null for a plain rectangle of colour (not owned: released by resourceName).
    Texture::Resource* textureResource = nullptr;
    /// The sprite's own point that sits at its position: half the size, depth 0.
    glm::vec3 centre{0.0f};
    SourceRect sourceRect;
    /// Opacity from 0 to 1.
    float alpha = 1.0f;
    /// ARGB tint; its alpha byte is replaced from alpha at every draw.
    std::uint32_t colour = 0xFFFFFFFFu;
    std::int32_t priority2D = 0;

private:
    ScreenCopy screenCopy;
};

/// The states every picture in screen pixels draws with (sprites, text): blended over what is
/// behind it, fully transparent texels skipped, depth and facing ignored, texture times colour.
void SetScreenPictureStates(Platform::RenderStates& states);

} // namespace Karst::DirectX::Sprite
