#pragma once

#include <array>

// Keeps the game at full speed on a machine without a graphics processor: while the frames of
// a software renderer run over budget, the stage is drawn at a lower resolution and scaled up
// to the screen; once there is room again, the resolution comes back a step at a time.
class RenderScaleGovernor final {
public:
    static constexpr float kLowestResolution = 0.5f;
    static constexpr float kResolutionStep = 0.125f;

    explicit RenderScaleGovernor(double frameBudgetMilliseconds_)
        : frameBudgetMilliseconds(frameBudgetMilliseconds_) {}

    /// Takes the cost of the frame just presented; returns the resolution to draw the next one at.
    float Observe(double frameMilliseconds);
    float Resolution() const { return resolution; }

private:
    /// One second of frames decides each step, so a single slow frame (a stage loading) does not.
    static constexpr int kFramesPerDecision = 30;

    double frameBudgetMilliseconds;
    std::array<double, kFramesPerDecision> costs{};
    int observed = 0;
    float resolution = 1.0f;
};
