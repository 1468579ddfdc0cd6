#pragma once

#include <cstdint>

// The game's one stream of random numbers: enemies' waits and wanders, the boss's drops. It is
// our own generator rather than the C library's, so a seed replays the same way on every system
// (an input script with a fixed seed plays the same game each time).
namespace Karst::Random {

/// The largest number RandomNumber returns.
inline constexpr std::int32_t kLargestRandomNumber = 32767;

/// Restarts the stream: the same seed gives the same numbers afterwards. The seed is kept as
/// the run's seed.
void SeedRandomNumbers(std::uint32_t seed);

/// Restarts the stream from the run's seed. Every stage does, so a stage plays the same way
/// from the same inputs whatever came before it in the run.
void RestartRandomNumbers();

/// The next number of the stream, 0 to kLargestRandomNumber.
std::int32_t RandomNumber();

} // namespace Karst::Random
