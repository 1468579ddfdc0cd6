#include "engine/data/csv_writer.hpp"
#include "game/player/player_position_log.hpp"
#include "tests/e2e/trace_fields.hpp"
#include "tests/support/game_process.hpp"
#include "tests/support/random_input_script.hpp"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

// Long runs of restless random input, headless: the game must end cleanly, leave a position log
// it can read again, and hold its memory steady once the first minute is over. CI plays 3,000
// frames per stage; script/soak plays 18,000 under AddressSanitizer through QUILLOWBY_SOAK_FRAMES
// (and may try another script through QUILLOWBY_SOAK_SEED).

namespace {

// One minute of play at 30 frames per second: by then every stage resource and every effect
// picture a stage uses has usually been loaded, and the allocator has found its size.
constexpr int kFirstMinuteFrames = 1800;
constexpr int kCiSoakFrames = 3000;
// Resident memory moves a little with what the allocator keeps in its free lists; a leak of a
// few kilobytes a frame grows past this within a thousand frames.
constexpr double kAllowedGrowth = 0.05;
// Under AddressSanitizer freed memory waits in a quarantine (256 MB by default) that fills over
// minutes of play and would read as growth; a small one is full within the first seconds and
// still catches a use soon after a free. Other builds ignore the setting.
constexpr const char* kSmallQuarantine =
    "env ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=16\"";
// Generous enough for 18,000 frames under AddressSanitizer on a busy two-core machine; only a
// hang reaches it.
constexpr int kSoakTimeoutSeconds = 3 * 3600;

int SoakFrames() {
    const char* frames = std::getenv("QUILLOWBY_SOAK_FRAMES");
    return frames != nullptr ? std::max(std::atoi(frames), kFirstMinuteFrames + 1) : kCiSoakFrames;
}

std::uint32_t SoakSeed(std::uint32_t ownSeed) {
    const char* seed = std::getenv("QUILLOWBY_SOAK_SEED");
    return seed != nullptr ? static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)) : ownSeed;
}

/// One sample of the game's resident memory from the trace.
struct MemorySample {
    int frame = 0;
    std::string where; // the scene and the stage number: each holds its own resources
    long long kilobytes = 0;
};

std::vector<MemorySample> MemorySamples(const std::vector<std::string>& trace) {
    std::vector<MemorySample> samples;
    for (const std::string& line : trace) {
        if (line.find("\"rssKb\":") == std::string::npos) {
            continue;
        }
        const std::vector<std::string> scene = ScenesInOrder({line});
        samples.push_back({IntOf(line, "frame"),
                           (scene.empty() ? std::string() : scene.front()) + " " +
                               std::to_string(IntOf(line, "stageNumber")),
                           IntOf(line, "rssKb")});
    }
    return samples;
}

/// What the game held once it had settled: the peak over the first minute, and over the place it
/// ended in (the scene and stage, each holding its own resources) until it had been there for a
/// minute too. A run that arrives in its last place late is measured against both: the first
/// minute's peak, and the place's own loading, which frees one stage's resources before it
/// takes the next one's. The place's minute counts from the last time the run came there: a
/// stage visited briefly early on and again at the end loads afresh the second time.
std::optional<long long> SettledMemory(const std::vector<MemorySample>& samples) {
    const MemorySample& last = samples.back();
    const auto elsewhere = std::find_if(samples.rbegin(), samples.rend(),
                                        [&](const MemorySample& s) { return s.where != last.where; });
    const int arrivedThere = elsewhere.base()->frame;
    std::optional<long long> peak;
    for (const MemorySample& sample : samples) {
        const bool inTheFirstMinute = sample.frame <= kFirstMinuteFrames;
        const bool settlingThere = sample.where == last.where && sample.frame >= arrivedThere &&
                                   sample.frame <= arrivedThere + kFirstMinuteFrames;
        if ((inTheFirstMinute || settlingThere) && sample.frame < last.frame) {
            peak = std::max(peak.value_or(0), sample.kilobytes);
        }
    }
    return peak;
}

struct SoakCase {
    const char* start;
    std::uint32_t seed;
};

void PrintTo(const SoakCase& soak, std::ostream* out) {
    *out << soak.start << ", seed " << soak.seed;
}

class Soak : public testing::TestWithParam<SoakCase> {};

TEST_P(Soak, RandomPlayEndsCleanlyWithAReadableLogAndNoGrowingMemory) {
    const int frames = SoakFrames();
    const std::uint32_t seed = SoakSeed(GetParam().seed);
    SCOPED_TRACE("start " + std::string(GetParam().start) + ", seed " + std::to_string(seed) + ", " +
                 std::to_string(frames) + " frames");
    const TempFolder scratch;
    WriteFile(scratch.File("script.txt"), RandomInputScript(seed, frames));

    const GameRun run =
        RunGameThen("--start " + std::string(GetParam().start) + " --headless --uncapped --mute --frames " +
                        std::to_string(frames) + " --input '" + scratch.File("script.txt") + "' --trace '" +
                        scratch.File("trace.jsonl") + "'",
                    "", scratch, kSoakTimeoutSeconds, kSmallQuarantine);

    ASSERT_EQ(run.exitCode, 0) << run.errors;
    for (const char* report : {"Sanitizer", "runtime error:"}) {
        EXPECT_EQ(run.errors.find(report), std::string::npos) << run.errors;
    }
    const std::vector<std::string> trace = ReadLines(scratch.File("trace.jsonl"));
    ASSERT_EQ(trace.size(), static_cast<std::size_t>(frames)) << "every frame traced";
    EXPECT_TRUE(ReadPlayerPositionLog(scratch.path / "data" / kPlayerPosLogPath).has_value());

    const std::vector<MemorySample> samples = MemorySamples(trace);
    ASSERT_FALSE(samples.empty()) << "the trace samples memory";
    const std::optional<long long> settled = SettledMemory(samples);
    ASSERT_TRUE(settled.has_value()) << "the run ends where it has not been before its last second";
    const MemorySample& last = samples.back();
    EXPECT_LE(static_cast<double>(last.kilobytes), static_cast<double>(*settled) * (1.0 + kAllowedGrowth))
        << "kB in " << last.where << ": " << *settled << " settled, " << last.kilobytes << " at frame "
        << last.frame;
    std::cout << "[ memory   ] " << last.where << ": " << *settled << " kB settled, " << last.kilobytes
              << " kB at frame " << last.frame << '\n';
}

INSTANTIATE_TEST_SUITE_P(Stages, Soak,
                         testing::Values(SoakCase{"play", 20261214}, SoakCase{"stage3", 314159}),
                         [](const testing::TestParamInfo<SoakCase>& soak) {
                             return std::string(soak.param.start);
                         });

} // namespace
