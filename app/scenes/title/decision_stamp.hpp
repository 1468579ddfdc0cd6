#pragma once

#include "engine/graphics/sprite_instance.hpp"

// The red seal that confirms play: it drops onto the patient's chart from far above the
// screen, shrinking and darkening until it lies at its own size, and then it has landed.
class DecisionStamp {
public:
    /// Gives the sprite its picture below the chart, waiting transparent and large.
    void SetUp();
    /// Drops the stamp from where it is now.
    void Start();
    /// Lifts the stamp away: transparent, large and still.
    void Reset();
    /// One frame of the drop; the sprite shows the stamp's size and opacity every frame.
    void Update();
    /// Whether the stamp has come down to its own size.
    bool HasLanded() const { return landed; }

    Karst::DirectX::Sprite::Instance sprite;
    float alpha = 0.0f;
    float scale = 12.0f;
    bool animating = false;
    bool landed = false;

private:
    void Show();
};
