#pragma once

#include "engine/graphics/board_polygon.hpp"
#include "game/effect/effect_base.hpp"

// A streak that shoots out from a point: the board grows along the request's angle for most of
// its life, then fades while it drifts on.
class ExtendLine final : public EffectBase {
public:
    ExtendLine() = default;

    /// Makes a 10 × 10 board of the texture file named by the request, turned to the request's
    /// angle and slid along it by the request's scale. Lives 30 frames unless the duration says otherwise.
    void Init(const EffectRequest& requested) override;
    /// Draws the board with the normal blend mode.
    void Draw() override;

    /// The board of the streak.
    const Karst::DirectX::Primitive::BoardPolygon& Board() const { return board; }
    /// How long the streak has grown, 1 at the start.
    float LengthScale() const { return lengthScale; }

private:
    void RunPhase(std::int32_t index) override;
    /// Lengthens the board by a tenth of its size and moves it on.
    void Grow();
    /// Makes the board more transparent as the phase goes and moves it on.
    void Fade();
    /// Moves the board along its angle by amount × board size × length × 0.5.
    void Slide(float amount);

    Karst::DirectX::Primitive::BoardPolygon board;
    float lengthScale = 1.0f;
};
