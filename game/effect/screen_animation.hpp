#pragma once

#include "engine/graphics/sprite_instance.hpp"
#include "game/effect/effect_base.hpp"

// A flip-book over the whole screen: the whirl of a layer switch and the nurse call's sequence.
class ScreenAnimation final : public EffectBase {
public:
    ScreenAnimation() = default;

    /// Centres the sprite on the 1024 × 768 screen and loads the animation folder named by the
    /// request at four draws per picture per frame of wait. The life is cels × frame wait,
    /// whatever the duration says.
    void Init(const EffectRequest& requested) override;
    /// Draws the sprite.
    void Draw() override;

    /// The sprite the animation plays on.
    const Karst::DirectX::Sprite::Instance& Sprite() const { return sprite; }

private:
    void RunPhase(std::int32_t) override {}

    Karst::DirectX::Sprite::Instance sprite;
};
