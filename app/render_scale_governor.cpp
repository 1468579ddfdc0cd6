#include "app/render_scale_governor.hpp"

#include <algorithm>

namespace {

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
    std::nth_element(costs.begin(), costs.begin() + kFramesPerDecision / 2, costs.end());
    const double typicalCost = costs[kFramesPerDecision / 2];
    if (typicalCost > frameBudgetMilliseconds) {
        resolution = std::max(kLowestResolution, resolution - kResolutionStep);
    } else if (typicalCost < kShareOfBudgetToStepUp * frameBudgetMilliseconds) {
        resolution = std::min(1.0f, resolution + kResolutionStep);
    }
    return resolution;
}
