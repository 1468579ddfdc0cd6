#pragma once

#include "engine/graphics/board_polygon.hpp"
#include "game/effect/effect_base.hpp"

// A flip-book board standing in the scene: explosions, item flashes, dust and sparks. It plays
// the texture animation of a folder once and lives as long as that takes; it can keep to a
// drawable it follows, and hides while that drawable is hidden.
class AnimationEffect final : public EffectBase {
public:
    AnimationEffect() = default;

    /// Makes the board at the request's position (100 × 100 half-size when no size is given),
    /// loads the animation folder named by the request at its frame wait, scale and alpha. The
    /// life is half the animation's draws (cels × frame wait / 2), whatever the duration says.
    void Init(const EffectRequest& requested) override;
    /// Draws the board, at the followed drawable's position when there is one; nothing, in this
    /// pass or the device manager's, while the followed drawable is hidden.
    void Draw() override;

    /// The board the animation plays on.
    const Karst::DirectX::Primitive::BoardPolygon& Board() const { return board; }

private:
    void RunPhase(std::int32_t) override {}

    Karst::DirectX::Primitive::BoardPolygon board;
};
