#include "tests/support/game_process.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

/// What the trace says of the player in one frame.
struct PlayerTrace {
    float x = 0.0f;
    float y = 0.0f;
    int depthLevel = -1;
    int stateIndex = -1;
};

PlayerTrace PlayerOf(const std::string& line) {
    static const std::regex player(
        R"re("player":\{"x":([-0-9.e]+),"y":([-0-9.e]+),"z":[-0-9.e]+,"depthLevel":(-?[0-9]+),"stateIndex":(-?[0-9]+)\})re");
    std::smatch found;
    if (!std::regex_search(line, found, player)) {
        ADD_FAILURE() << "no player in " << line;
        return {};
    }
    return {std::stof(found[1]), std::stof(found[2]), std::stoi(found[3]), std::stoi(found[4])};
}

bool Has(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

std::vector<std::string> Play(const std::string& script, int frames, const TempFolder& scratch) {
    const GameRun run = RunGame("--start play --headless --uncapped --mute --frames " + std::to_string(frames) +
                                    " --input '" + std::string(QUILLOWBY_SOURCE_DIR) + "/tests/e2e/" + script +
                                    "' --trace '" + scratch.File("t.jsonl") + "'",
                                scratch);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    return ReadLines(scratch.File("t.jsonl"));
}

TEST(StageOne, TheRouteCrossesEveryObstacleThroughTheDepthLevelsToTheGoalPlateau) {
    TempFolder scratch;
    const auto lines = Play("stage1_route.txt", 2720, scratch);
    ASSERT_EQ(lines.size(), 2720u);
    EXPECT_TRUE(Has(lines[0], "\"scene\":\"PlayScene\"")) << lines[0];
    EXPECT_TRUE(Has(lines[0], "\"layers\":23")) << lines[0];

    // Landed on the ground under the spawn point and waiting.
    EXPECT_EQ(PlayerOf(lines[59]).stateIndex, 0);
    EXPECT_NEAR(PlayerOf(lines[59]).y, 0.0f, 0.5f);
    // Stepped back to cross the ravine on the level behind...
    EXPECT_EQ(PlayerOf(lines[420]).depthLevel, 1);
    // ...and forward again past the wall of that level.
    EXPECT_EQ(PlayerOf(lines[650]).depthLevel, 0);
    EXPECT_GT(PlayerOf(lines[650]).x, 176.0f);
    // Up the block onto the terrace.
    EXPECT_NEAR(PlayerOf(lines[1000]).y, 24.0f, 0.5f);
    // The shelves lead five levels back and up to the high ground.
    EXPECT_EQ(PlayerOf(lines[1700]).depthLevel, 5);
    EXPECT_GT(PlayerOf(lines[1700]).y, 85.0f);

    const PlayerTrace end = PlayerOf(lines.back());
    EXPECT_EQ(end.depthLevel, 5);
    EXPECT_GT(end.x, 880.0f);
    EXPECT_GT(end.y, 110.0f);
    // The life drained one unit in every frame the stage ran, and not while a switch froze it.
    EXPECT_TRUE(Has(lines.back(), "\"patientLife\":15522,")) << lines.back();
    EXPECT_TRUE(Has(lines.back(), "\"gameOver\":false")) << lines.back();
}

TEST(StageOne, SteppingBackInFrontOfTheNextLevelsWallIsRefused) {
    TempFolder scratch;
    const auto lines = Play("stage1_refusal.txt", 720, scratch);
    ASSERT_EQ(lines.size(), 720u);
    EXPECT_TRUE(Has(lines[659], "\"layerMoveBlocked\":false")) << lines[659];
    EXPECT_TRUE(Has(lines[661], "\"layerMoveBlocked\":true")) << lines[661];
    EXPECT_EQ(PlayerOf(lines[719]).depthLevel, 0);
}

} // namespace
