#include "goal_plateau.hpp"
#include "tests/support/game_process.hpp"
#include "trace_fields.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

/// The first line from `from` on that holds `part`; the trace's length when none does.
std::size_t FirstWith(const std::vector<std::string>& lines, const std::string& part, std::size_t from = 0) {
    while (from < lines.size() && !Has(lines[from], part)) {
        ++from;
    }
    return from;
}

struct TracedRun {
    std::vector<std::string> lines;
    std::string errors;
};

/// Plays the input script file `script` from the scene `start` for `frames` frames, the player
/// starting at `spawn` when there is one.
TracedRun Play(const std::string& start, const std::string& script, int frames,
               const Spawn* spawn = nullptr) {
    const TempFolder scratch;
    if (spawn != nullptr) {
        WriteSpawnLog(MirrorDataRoot(scratch.path), *spawn);
    }
    const GameRun run =
        RunGame("--start " + start + " --headless --uncapped --mute --frames " + std::to_string(frames) +
                    " --input '" + script + "' --trace '" + scratch.File("t.jsonl") + "'",
                scratch);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    return {ReadLines(scratch.File("t.jsonl")), run.errors};
}

/// The horn that takes the enemy at the plateau's end, then on eastwards into the goal.
const std::string kToTheGoal = std::string(kHornAndNurseCall) + "445 Right\n";
constexpr int kGoalFrames = 600;
/// The goal's fade to the boss stage.
constexpr std::size_t kGoalFadeFrames = 60;

TEST(StageOneGoal, TheGoalFadesIntoTheBossStageInTheSamePlayScene) {
    const TempFolder scripts;
    const std::string script = scripts.File("goal.txt");
    WriteFile(script, kToTheGoal);
    const TracedRun run = Play("play", script, kGoalFrames, &kGoalPlateau);
    const std::vector<std::string>& lines = run.lines;
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kGoalFrames));

    const std::size_t goal = FirstWith(lines, "\"stageGoalReached\":true");
    ASSERT_LT(goal, lines.size()) << "the goal was never reached";
    EXPECT_EQ(IntOf(lines[goal], "enemiesDefeated"), 1) << "the enemy at the plateau's end still stands";
    const std::size_t bossStage = FirstWith(lines, "\"stageNumber\":3", goal);
    ASSERT_LT(bossStage, lines.size()) << "the boss stage never came";
    EXPECT_GE(bossStage - goal, kGoalFadeFrames) << "the goal did not fade out first";
    for (std::size_t frame = goal; frame < bossStage; ++frame) {
        EXPECT_EQ(IntOf(lines[frame], "stageNumber"), 1) << "frame " << frame;
    }

    const std::string& arrived = lines[bossStage];
    EXPECT_TRUE(Has(arrived, "\"stageGoalReached\":false")) << arrived;
    EXPECT_TRUE(Has(arrived, "\"bossStageStarted\":true")) << arrived;
    EXPECT_TRUE(Has(arrived, "\"playerFrozen\":true")) << arrived;
    EXPECT_EQ(IntOf(arrived, "bosses"), 1) << arrived;
    for (const std::string& line : lines) {
        ASSERT_TRUE(Has(line, "\"scene\":\"PlayScene\"")) << line;
    }
}

constexpr int kClearFrames = 2000;

/// The boss stage played from its start, made once for the tests that read it.
class BossStageClear : public testing::Test {
protected:
    static void SetUpTestSuite() {
        run = Play("stage3", std::string(QUILLOWBY_SOURCE_DIR) + "/tests/e2e/stage3_clear.txt", kClearFrames);
    }

    static TracedRun run;
};

TracedRun BossStageClear::run;

TEST_F(BossStageClear, TheStageRunsItsTimelineInOrderToTheClear) {
    const std::vector<std::string>& lines = run.lines;
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(Has(lines.front(), "\"playerFrozen\":true")) << lines.front();

    // Each event comes after the one before it.
    const std::vector<std::string> timeline{"\"curtainsOpening\":true",
                                            "\"playerFrozen\":false",
                                            "\"bossHits\":1",
                                            "\"bossHits\":2",
                                            "\"bossBroken\":true",
                                            "\"backdropRaised\":true",
                                            "\"playerFrozen\":true",
                                            "\"hariboteTriggered\":true",
                                            "\"playerFrozen\":false",
                                            "\"finalLayerMoveArmed\":true",
                                            "\"finalLayerMoveDone\":true",
                                            "\"drawStageObjects\":false",
                                            "\"stageCleared\":true"};
    std::size_t frame = 0;
    for (const std::string& event : timeline) {
        frame = FirstWith(lines, event, frame);
        ASSERT_LT(frame, lines.size()) << "never " << event << " after the events before it";
    }

    const std::string& cleared = lines[frame];
    EXPECT_TRUE(Has(cleared, "\"gameOver\":false")) << cleared;
    EXPECT_GT(FloatOf(cleared, "patientLife"), 0.0f);
    EXPECT_EQ(IntOf(cleared, "bossHits"), 2);
    // The figures came: four of them at least, with their minions.
    EXPECT_GE(IntOf(cleared, "haribote"), 4);
}

TEST_F(BossStageClear, ThePatientsLifeWaitsWhileThePlayerIsFrozen) {
    const std::vector<std::string>& lines = run.lines;
    const std::size_t released = FirstWith(lines, "\"playerFrozen\":false");
    ASSERT_LT(released, lines.size());
    EXPECT_EQ(FloatOf(lines[released - 1], "patientLife"), FloatOf(lines.front(), "patientLife"));
    EXPECT_LT(FloatOf(lines.back(), "patientLife"), FloatOf(lines[released], "patientLife"));
}

TEST_F(BossStageClear, TheStayingPlaySceneSaysOnceThatPlayGoesOn) {
    const std::string said = "play goes on";
    const std::size_t first = run.errors.find(said);
    ASSERT_NE(first, std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find(said, first + 1), std::string::npos) << run.errors;
}

} // namespace
