/*
 * Runs the board's alpha from 1 to 0 or from 0 to 1, using the base class for arming and stepping.
 */
#include "app/dim_fade.hpp"

namespace {
constexpr float kOpaque = 1.0f;
constexpr float kTransparent = 0.0f;
} // namespace

void DimFadeIn::Init(int length) { Arm(length, kOpaque); }

void DimFadeIn::Update() {
    // Before arming, frames is 0, and Step divides by it.
    if (frames > 0) {
        Step(-1.0f);
    }
}

bool DimFadeIn::IsFinished() { return board.alpha <= kTransparent; }

void DimFadeOut::Init(int length) { Arm(length, kTransparent); }

void DimFadeOut::Update() {
    if (frames > 0) {
        Step(+1.0f);
    }
}

bool DimFadeOut::IsFinished() { return board.alpha >= kOpaque; }
