#include "engine/core/random_numbers.hpp"

namespace Karst::Random {

namespace {

// A linear congruential generator whose upper bits give 15-bit numbers; its state starts as if
// seeded with 1, as a program that never seeds would.
constexpr std::uint32_t kMultiplier = 214013u;
constexpr std::uint32_t kIncrement = 2531011u;
constexpr int kOutputShift = 16;

std::uint32_t runSeed = 1u;
std::uint32_t state = runSeed;

} // namespace

void SeedRandomNumbers(std::uint32_t seed) {
    runSeed = seed;
    state = seed;
}

void RestartRandomNumbers() {
    state = runSeed;
}

std::int32_t RandomNumber() {
    state = state * kMultiplier + kIncrement;
    return static_cast<std::int32_t>((state >> kOutputShift) & static_cast<std::uint32_t>(kLargestRandomNumber));
}

} // namespace Karst::Random
