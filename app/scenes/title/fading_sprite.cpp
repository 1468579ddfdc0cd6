/*
 * Steps an alpha toward 1 or 0 and copies it to the sprite, with done marking the end reached.
 */
#include "app/scenes/title/fading_sprite.hpp"

#include "app/stages/hud_sprite.hpp"

namespace {
constexpr float kFadingSpriteInStep = 0.01f;
constexpr float kFadingSpriteOutStep = 0.1f;
/// Drawn in the order the pictures were given.
constexpr std::int32_t kFadingSpriteListOrder = 0;
} // namespace

void FadingSprite::SetUp(const char* texture, const glm::vec3& position) {
    PlaceHudSprite(sprite, texture, position, kFadingSpriteListOrder);
    sprite.alpha = alpha;
}

void FadingSprite::SetFadingIn(bool in) {
    // Repeating the current direction keeps done set. A reversal continues from the present alpha:
    // turned out at 0.5, it is gone in about five frames.
    if (in != fadingIn) {
        fadingIn = in;
        done = false;
    }
}

void FadingSprite::Update() {
    if (!done) {
        if (fadingIn) {
            alpha += kFadingSpriteInStep;
            if (alpha >= 1.0f) {
                alpha = 1.0f;
                done = true;
            }
        } else {
            alpha -= kFadingSpriteOutStep;
            if (alpha <= 0.0f) {
                alpha = 0.0f;
                done = true;
            }
        }
    }
    sprite.alpha = alpha;
}
