#pragma once

#include "engine/graphics/sprite_instance.hpp"

#include <glm/vec3.hpp>

// A title picture that comes in slowly and goes quickly: the logo over the city and the
// patient's chart in the close-up. It starts transparent and turned out.
class FadingSprite {
public:
    /// Gives the sprite its picture and its screen position, fully transparent.
    void SetUp(const char* texture, const glm::vec3& position);
    /// Turns the fade in (true) or out; turning it the other way starts it anew.
    void SetFadingIn(bool in);
    /// One step of the fade (in by 0.01, out by 0.1, stopping at the end), shown on the sprite.
    void Update();
    /// Whether the fade is in and has reached full opacity.
    bool IsFadedIn() const { return fadingIn && done; }

    Karst::DirectX::Sprite::Instance sprite;
    float alpha = 0.0f;
    bool fadingIn = false;
    bool done = false;
};
