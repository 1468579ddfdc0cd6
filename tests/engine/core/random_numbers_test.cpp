/*
 * Draws runs of numbers from the engine's random number generator and compares them. The generator
 * is one state that the calls share, so a run has a meaning only relative to the last seeding or
 * restart. The tests therefore seed first, through NumbersAfterSeed, and do not depend on the
 * order in which they are run.
 */
#include "engine/core/random_numbers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using Karst::Random::kLargestRandomNumber;
using Karst::Random::RandomNumber;
using Karst::Random::SeedRandomNumbers;

std::vector<std::int32_t> NumbersAfterSeed(std::uint32_t seed, int count) {
    SeedRandomNumbers(seed);
    std::vector<std::int32_t> numbers;
    for (int i = 0; i < count; ++i) {
        numbers.push_back(RandomNumber());
    }
    return numbers;
}

TEST(RandomNumbers, TheSameSeedReplaysTheSameNumbers) {
    EXPECT_EQ(NumbersAfterSeed(42u, 50), NumbersAfterSeed(42u, 50));
}

TEST(RandomNumbers, ARestartReplaysTheRunsSeedWhateverWasDrawnBefore) {
    const std::vector<std::int32_t> fromTheSeed = NumbersAfterSeed(42u, 20);
    for (int drawn = 0; drawn < 7; ++drawn) {
        RandomNumber();
    }
    // By now 27 numbers have been drawn since the seeding, 20 for the run and 7 thrown away; the
    // restart must bring back the run's first number, not the 28th.
    Karst::Random::RestartRandomNumbers();
    std::vector<std::int32_t> restarted;
    for (int i = 0; i < 20; ++i) {
        restarted.push_back(RandomNumber());
    }
    EXPECT_EQ(restarted, fromTheSeed);
}

TEST(RandomNumbers, DifferentSeedsGiveDifferentNumbers) {
    EXPECT_NE(NumbersAfterSeed(1u, 20), NumbersAfterSeed(2u, 20));
}

TEST(RandomNumbers, EveryNumberLiesBetweenZeroAndTheLargestAndTheRangeIsUsed) {
    const std::vector<std::int32_t> numbers = NumbersAfterSeed(7u, 10000);
    std::int32_t smallest = kLargestRandomNumber;
    std::int32_t largest = 0;
    for (const std::int32_t number : numbers) {
        ASSERT_GE(number, 0);
        ASSERT_LE(number, kLargestRandomNumber);
        smallest = std::min(smallest, number);
        largest = std::max(largest, number);
    }
    // Waits are drawn modulo 100 or 80: both ends of the range must come up.
    EXPECT_LT(smallest, 100);
    EXPECT_GT(largest, kLargestRandomNumber - 100);
}

} // namespace
