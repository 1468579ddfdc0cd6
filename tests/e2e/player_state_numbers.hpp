#pragma once

// The player's state numbers as the trace writes them ("stateIndex").
inline constexpr int kIdleState = 0;
inline constexpr int kRidingState = 10;
inline constexpr int kHighJumpState = 11;
