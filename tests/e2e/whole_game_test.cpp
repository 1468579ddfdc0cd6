#include "scripted_run.hpp"
#include "trace_fields.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// The prologue skipped, the title's start plate, the flight to the cages, the play plate
/// stamped: the loading scene follows, and play begins.
constexpr const char* kIntoPlay = R"(0 -
5 Space
7 -
300 Space
302 -
450 Right
452 -
460 Space
462 -
)";
/// The frame in which play makes its first update, and so the frame in which each stage script's
/// frame 0 falls: each stage starts its world and its random numbers afresh, so it plays from a
/// later frame exactly as it plays from the start.
constexpr int kStageOneFrom = 557;
/// Stage 1's route reaches the goal and the boss stage begins this many frames into it.
constexpr int kBossStageFrom = kStageOneFrom + 3656 + 1;
/// The boss stage's script ends in the clear movie this many frames into it.
constexpr int kClearMovieFrom = kBossStageFrom + 1973;
/// Both movies skipped, then the title again for a while.
constexpr int kSkipClear = kClearMovieFrom + 13;
constexpr int kSkipEnding = kSkipClear + 10;
constexpr int kWholeGameFrames = kSkipEnding + 30;

/// The input script file's lines with every frame number moved on by `offset`; comments dropped.
std::string Shifted(const std::string& scriptFile, int offset) {
    std::ifstream file(std::string(QUILLOWBY_SOURCE_DIR) + "/tests/e2e/" + scriptFile);
    std::ostringstream shifted;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::string::size_type space = line.find(' ');
        shifted << std::stoi(line.substr(0, space)) + offset << line.substr(space) << "\n";
    }
    return shifted.str();
}

/// A press of Space for two frames from `frame`.
std::string SpaceAt(int frame) {
    return std::to_string(frame) + " Space\n" + std::to_string(frame + 2) + " -\n";
}

TEST(WholeGame, FromThePrologueThroughBothStagesToTheEndingAndBackToTheTitle) {
    const std::string script = std::string(kIntoPlay) + Shifted("stage1_route.txt", kStageOneFrom) +
                               Shifted("stage3_clear.txt", kBossStageFrom) + SpaceAt(kSkipClear) +
                               SpaceAt(kSkipEnding);
    const std::vector<std::string> lines = PlayScript("prologue", script, kWholeGameFrames);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kWholeGameFrames));

    EXPECT_EQ(ScenesInOrder(lines),
              (std::vector<std::string>{"PrologueScene", "StageSelectScene", "LoadScene", "PlayScene",
                                        "ClearScene", "EndingScene", "StageSelectScene"}));
    // Inside play, in this order: stage 1, its goal, the boss stage, the broken boss, the final
    // layer move.
    std::size_t frame = 0;
    for (const char* event :
         {"\"stageOneStarted\":true", "\"stageGoalReached\":true", "\"bossStageStarted\":true",
          "\"bossBroken\":true", "\"finalLayerMoveDone\":true", "\"scene\":\"ClearScene\""}) {
        while (frame < lines.size() && !Has(lines[frame], event)) {
            ++frame;
        }
        ASSERT_LT(frame, lines.size()) << "never " << event;
    }
    EXPECT_GT(FloatOf(lines[frame - 1], "patientLife"), 0.0f) << "the patient's life ran out";
}

} // namespace
