#pragma once

#include <algorithm>

// Shared pacing of the effect cels: the main moment in the first half, a fade in the second.
namespace Baker::Effects {

/// progress stretched so that the first half of the cels runs the whole action (0 to 1).
inline double Action(double progress) { return std::clamp(progress * 2.0, 0.0, 1.0); }
/// Opacity: full through the action, falling to 0 over the second half.
inline double FadeOut(double progress) { return progress < 0.5 ? 1.0 : std::clamp(2.0 - progress * 2.0, 0.0, 1.0); }
/// A quick rise that overshoots a little and settles at 1.
inline double Pop(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t < 0.6 ? t / 0.6 * 1.15 : 1.15 - (t - 0.6) / 0.4 * 0.15;
}

} // namespace Baker::Effects
