#include "app/render_scale_governor.hpp"

#include <algorithm>

namespace {

/// A step down is taken once more than this share of a second's frames overran: frames that
/// miss the budget now and then already show as stutter, long before the typical frame does.
/// A handful of slow frames (a stage loading, a first draw compiling its shaders) stays below it.
constexpr double kShareOfFramesAllowedOver = 0.2;
/// A step back up is taken only when the frames leave this much of the budget unused, so that
/// the next step (which costs about a third more) still fits and the resolution does not see-saw.
constexpr double kShareOfBudgetToStepUp = 0.6;

} // namespace

float RenderScaleGovernor::Observe(double frameMilliseconds) {
    costs[static_cast<std::size_t>(observed++)] = frameMilliseconds;
    if (observed < kFramesPerDecision) {
        return resolution;
    }
    observed = 0;
    std::sort(costs.begin(), costs.end());
    constexpr auto framesAllowedOver = static_cast<int>(kShareOfFramesAllowedOver * kFramesPerDecision);
    const double costAllowedOver =
        costs[static_cast<std::size_t>(kFramesPerDecision - 1 - framesAllowedOver)];
    const double typicalCost = costs[kFramesPerDecision / 2];
    if (costAllowedOver > frameBudgetMilliseconds) {
        resolution = std::max(kLowestResolution, resolution - kResolutionStep);
    } else if (typicalCost < kShareOfBudgetToStepUp * frameBudgetMilliseconds) {
        resolution = std::min(1.0f, resolution + kResolutionStep);
    }
    return resolution;
}
