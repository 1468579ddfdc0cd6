#pragma once

#include "spawn_log.hpp"

// Stage 1's goal plateau, where more than one test begins.

/// On the goal plateau one level back: the triangle carried onto the circle that stands in front
/// of its level makes an air horn; then the two sticks in front, crossed, make the nurse call.
inline constexpr Spawn kGoalPlateau{874.0f, 112.0f, 1};
inline constexpr const char* kHornAndNurseCall = R"(0 -
30 Right
62 Right B
64 Right
100 -
105 B
107 -
115 Up
117 -
150 Down
152 -
180 Down
182 -
205 Right
285 Right B
287 Right
320 -
325 B
327 -
332 Left
336 -
342 Up
344 -
)";
