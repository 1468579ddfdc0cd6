#pragma once

#include "engine/graphics/board_polygon.hpp"
#include "engine/graphics/sprite_instance.hpp"

// The boss stage's theatre: two curtains over the whole screen that part when the boss has
// come down, and the hospital-room backdrop hung between the arena and the deeper levels, which
// rises out of sight once the boss is broken and so opens the way deeper.
class BossStageSet {
public:
    /// Hangs the curtains closed and the backdrop at its place.
    void SetUp();
    /// One frame: the curtains part while the game state says so; the backdrop rises while the
    /// boss is broken and reports itself raised once out of sight.
    void Update();
    /// Draws the backdrop (the curtains are drawn by the 2-D pass).
    void DrawBackdrop();

    Karst::DirectX::Sprite::Instance leftCurtain;
    Karst::DirectX::Sprite::Instance rightCurtain;
    Karst::DirectX::Primitive::BoardPolygon backdrop;

private:
    void PartCurtains();
    void RaiseBackdrop();
};
