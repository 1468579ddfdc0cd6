#pragma once

#include "engine/graphics/board_polygon.hpp"
#include "game/effect/effect_base.hpp"

// A ring that spreads from a point: the board grows from nothing to the request's scale over its
// life and fades out over the last part of it.
class ExtendCircle final : public EffectBase {
public:
    ExtendCircle() = default;

    /// Makes a 10 × 10 board of the texture file named by the request at its position. Lives 60
    /// frames unless the duration says otherwise.
    void Init(const EffectRequest& requested) override;
    /// Draws the board.
    void Draw() override;

    /// The board of the ring.
    const Karst::DirectX::Primitive::BoardPolygon& Board() const { return board; }
    /// The ring's size now: the request's scale times the share of the life gone.
    float CurrentScale() const { return currentScale; }

private:
    void RunPhase(std::int32_t index) override;
    /// Sizes the board by how much of the life has gone.
    void Grow();
    /// Makes the board more transparent as the phase goes, then sizes it.
    void GrowAndFade();

    Karst::DirectX::Primitive::BoardPolygon board;
    float currentScale = 0.0f;
};
