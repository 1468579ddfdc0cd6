#pragma once

// What every benchmark measures against: the 30-frames-per-second frame budget, and the
// processor time a process or thread has used (unlike the wall clock, it does not grow while
// other processes hold the machine's cores).

#include <cstdint>
#include <ctime>

inline constexpr double kFrameBudgetMilliseconds = 1000.0 / 30.0;

/// Processor time of a clock such as CLOCK_PROCESS_CPUTIME_ID or CLOCK_THREAD_CPUTIME_ID.
inline double CpuMilliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

/// The part of the frame budget that frames took in wallMilliseconds.
inline double ShareOfFrameBudget(double wallMilliseconds, std::int64_t frames) {
    return wallMilliseconds / (static_cast<double>(frames) * kFrameBudgetMilliseconds);
}
