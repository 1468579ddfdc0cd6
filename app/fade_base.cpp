#include "app/fade_base.hpp"

#include <algorithm>

namespace {
constexpr const char* kFadeBoardTexture = "Resource/Texture/fade_board.png";
// The board stays centred on the screen's top-left corner; at twice its size it covers the screen.
constexpr float kFadeBoardScale = 2.0f;
} // namespace

bool FadeBase::Arm(int length, float startValue) {
    if (armed) {
        return false;
    }
    board.Load(kFadeBoardTexture);
    board.SetScale(kFadeBoardScale, kFadeBoardScale, kFadeBoardScale);
    board.alpha = startValue;
    frames = length;
    armed = true;
    return true;
}

void FadeBase::Step(float direction) {
    // The step is rounded to single precision on purpose: 60- and 120-frame fades then need one
    // update more than their length, and the scenes' timings are built on that.
    const float step = 1.0f / static_cast<float>(frames);
    const float value = board.alpha + direction * step;
    board.alpha = std::clamp(value, 0.0f, 1.0f);
}
