/*
 * Runs a drop as two values, scale and alpha, that Update changes while animating and Show copies
 * to the sprite. Reset touches only the values, so the sprite follows at the next Update.
 */
#include "app/scenes/title/decision_stamp.hpp"

#include "app/stages/hud_sprite.hpp"

#include <algorithm>

namespace {
constexpr const char* kStampTexture = "Resource/Model/Title/Decision.png";
/// On the chart's signature circle.
constexpr glm::vec3 kStampPosition{512.0f, 535.0f, 0.0f};
constexpr std::int32_t kStampListOrder = 0;
constexpr float kStampRaisedScale = 12.0f;
constexpr float kStampLandedScale = 1.0f;
/// It comes down in about 25 frames.
constexpr float kStampShrinkStep = 0.45f;
constexpr float kStampDarkenStep = 0.1f;
} // namespace

void DecisionStamp::SetUp() {
    PlaceHudSprite(sprite, kStampTexture, kStampPosition, kStampListOrder);
    Show();
}

void DecisionStamp::Start() {
    // Scale and alpha stay as they are, so a full drop needs Reset first: started again from scale
    // 1, the next Update reaches 0.55 and lands at once.
    animating = true;
    landed = false;
}

void DecisionStamp::Reset() {
    alpha = 0.0f;
    scale = kStampRaisedScale;
    animating = false;
    landed = false;
}

void DecisionStamp::Update() {
    if (animating) {
        scale -= kStampShrinkStep;
        alpha = std::min(alpha + kStampDarkenStep, 1.0f);
        if (scale <= kStampLandedScale) {
            scale = kStampLandedScale;
            landed = true;
            animating = false;
        }
    }
    Show();
}

void DecisionStamp::Show() {
    sprite.SetScale(scale, scale, scale);
    sprite.alpha = alpha;
}
