#pragma once

#include "engine/graphics/sprite_instance.hpp"

#include <cstdint>

// The HUD's patient-life gauge: a frame with a bar inside that shrinks towards its middle as
// the patient's life drains, and blinks for a second when the player gets hurt. The object is
// itself the frame sprite.
class LifeBar final : public Karst::DirectX::Sprite::Instance {
public:
    LifeBar() = default;

    /// Gives the frame and the bar their pictures, places and draw priorities.
    void SetUp();
    /// Clamps the life to full, scales the bar to it and runs the hurt blink.
    void Update();
    /// Shows or hides both sprites (the end of the boss stage hides the HUD).
    void SetVisible(bool shown);

    Karst::DirectX::Sprite::Instance bar;
    /// Never given a picture.
    Karst::DirectX::Sprite::Instance spare;
    std::int32_t flashCounter = 0;
};
