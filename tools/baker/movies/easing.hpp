#pragma once

#include <algorithm>

// How things move on the paper theatre: by hand, starting slowly and settling slowly, never
// with a jerk.
namespace Baker::Movies {

/// 0 before t = 0, 1 after t = 1, and an S-curve between.
inline double EaseInOut(double t) {
    const double clamped = std::clamp(t, 0.0, 1.0);
    return clamped * clamped * (3.0 - 2.0 * clamped);
}

} // namespace Baker::Movies
