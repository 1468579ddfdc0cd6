#pragma once

#include "engine/graphics/drawable_instance.hpp"

#include <cstdint>

// A picture in screen pixels: HUD parts, fade boards, menu pictures. Its position (the
// world matrix's translation) is where its centre sits on the 1024 x 768 back buffer.
// Drawn in the device manager's 2-D pass, ordered by priority2D.
namespace Karst::DirectX::Sprite {

struct SourceRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class Instance : public Interface::DrawableInstance {
public:
    Instance() = default;

    /// Gives the sprite its size in pixels and enters it in the 2-D list (once, however often called).
    void CreateSprite(int width, int height);
    /// Fills the sprite's rectangle with colour, its alpha byte taken from alpha.
    void Draw() override;

    glm::vec3 centre{0.0f};
    SourceRect sourceRect;
    float alpha = 1.0f;
    std::uint32_t colour = 0xFFFFFFFFu;
    int priority2D = 0;
};

} // namespace Karst::DirectX::Sprite
