#include "tests/e2e/trace_fields.hpp"
#include "tests/support/game_process.hpp"
#include "tests/support/random_input_script.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// A run is a function of its input script and its seed: the same pair gives the same trace byte
// for byte, and a script without a seed always plays with the same one. Only what the machine
// measures is left out of the comparison (WithoutMeasurements): the frame costs ("ms",
// "updateMs") are wall-clock times and the resident memory ("rssKb") is the allocator's business.

namespace {

// The boss stage with nobody at the controls: the boss sweeps and drops by the random numbers,
// and with some seeds a drop lands on the idle player in the first twenty seconds.
constexpr const char* kIdleScript = "0 -\n";
constexpr int kBossSweepFrames = 700;
constexpr int kRandomScriptFrames = 900;
constexpr std::uint32_t kRandomScriptSeed = 4242;

/// The trace of the boss stage played along `script` with `seedOption` ("--seed N", or empty).
std::vector<std::string> BossStageTrace(const std::string& script, int frames,
                                        const std::string& seedOption) {
    const TempFolder scratch;
    WriteFile(scratch.File("script.txt"), script);
    const GameRun run = RunGame("--start stage3 --headless --uncapped --mute --frames " +
                                    std::to_string(frames) + " --input '" + scratch.File("script.txt") +
                                    "' --trace '" + scratch.File("trace.jsonl") + "' " + seedOption,
                                scratch);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<std::string> trace = ReadLines(scratch.File("trace.jsonl"));
    EXPECT_EQ(trace.size(), static_cast<std::size_t>(frames));
    std::vector<std::string> decided;
    for (const std::string& line : trace) {
        decided.push_back(WithoutMeasurements(line));
    }
    return decided;
}

TEST(SameSeed, ARestlessScriptWithTheSameSeedReplaysToTheSameTrace) {
    const std::string script = RandomInputScript(kRandomScriptSeed, kRandomScriptFrames);
    const auto first = BossStageTrace(script, kRandomScriptFrames, "--seed 9");
    const auto second = BossStageTrace(script, kRandomScriptFrames, "--seed 9");
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == second);
}

TEST(SameSeed, AScriptWithoutASeedReplaysTheSameWayEveryTime) {
    const auto first = BossStageTrace(kIdleScript, kBossSweepFrames, "");
    const auto second = BossStageTrace(kIdleScript, kBossSweepFrames, "");
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == second);
}

TEST(SameSeed, AnotherSeedMakesTheBossDropElsewhere) {
    const auto one = BossStageTrace(kIdleScript, kBossSweepFrames, "--seed 1");
    const auto three = BossStageTrace(kIdleScript, kBossSweepFrames, "--seed 3");
    ASSERT_EQ(one.size(), three.size());
    EXPECT_FALSE(one == three) << "the seed reaches the boss's sweeps and drops";
}

} // namespace
