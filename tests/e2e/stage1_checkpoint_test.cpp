#include "scripted_run.hpp"
#include "trace_fields.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Stage 1's respawn points, as its checkpoint file places them.

/// The respawn point beyond the ravine, its level and its rank among the respawn points.
constexpr float kBeyondTheRavineX = 160.0f;
constexpr int kBeyondTheRavineLevel = 0;
constexpr int kBeyondTheRavineRank = 8;
constexpr int kStartRank = 7;

/// A little east of that respawn point, the player walks west through it and on into the ravine.
constexpr Spawn kEastOfTheRespawnPoint{170.0f, 5.0f, 0};
constexpr const char* kIntoTheRavine = R"(0 -
40 Left
85 -
)";
constexpr int kFallFrames = 300;

struct CheckPointFrame {
    float x = 0.0f;
    float y = 0.0f;
    int depthLevel = -1;
    int respawnRank = -1;
};

std::vector<CheckPointFrame> Play(const std::string& script, const Spawn& spawn) {
    std::vector<CheckPointFrame> frames;
    for (const std::string& line : PlayScript("play", script, kFallFrames, spawn)) {
        frames.push_back(
            {FloatOf(line, "x"), FloatOf(line, "y"), IntOf(line, "depthLevel"), IntOf(line, "respawnRank")});
    }
    return frames;
}

TEST(StageOneCheckPoints, AFallIntoTheRavineBringsThePlayerBackToTheRespawnPointItTouchedLast) {
    const std::vector<CheckPointFrame> frames = Play(kIntoTheRavine, kEastOfTheRespawnPoint);
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(kFallFrames));
    EXPECT_EQ(frames.front().respawnRank, kStartRank);
    EXPECT_EQ(frames.back().respawnRank, kBeyondTheRavineRank);

    const auto fallen = std::find_if(frames.begin(), frames.end(),
                                     [](const CheckPointFrame& frame) { return frame.y < -20.0f; });
    ASSERT_NE(fallen, frames.end()) << "the player never fell into the ravine";
    // Back on the ground at the respawn point, not where the stage put the player first.
    const auto back =
        std::find_if(fallen, frames.end(), [](const CheckPointFrame& frame) { return frame.y > -3.0f; });
    ASSERT_NE(back, frames.end()) << "the player never came back";
    EXPECT_NEAR(back->x, kBeyondTheRavineX, 1.0f);
    EXPECT_EQ(back->depthLevel, kBeyondTheRavineLevel);
}

} // namespace
