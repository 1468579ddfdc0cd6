/*
 * Plays stages from scripted input and checks the order of events in the trace, where each line is
 * one frame. One test plays a short script to the first stage's goal and follows the change to the
 * boss stage. The others share a single long run of the boss stage, made before the first of them
 * and only read afterwards. FirstWith ties them together: it turns an event into a frame index,
 * from which the next search or comparison starts.
 */
#include "goal_plateau.hpp"
#include "scripted_run.hpp"
#include "trace_fields.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

/// The first line from `from` on that holds `part`; the trace's length when none does.
std::size_t FirstWith(const std::vector<std::string>& lines, const std::string& part, std::size_t from = 0) {
    // The bound is tested before the line is read, so an empty trace or a start at the end is
    // fine. The line at the start index is searched too, which lets two events share a frame.
    while (from < lines.size() && !Has(lines[from], part)) {
        ++from;
    }
    return from;
}

/// The horn that takes the enemy at the plateau's end, then on eastwards into the goal.
const std::string kToTheGoal = std::string(kHornAndNurseCall) + "445 Right\n";
// The script's last press comes at frame 445, which leaves 155 frames to reach the goal and sit
// through the fade of 60.
constexpr int kGoalFrames = 600;
/// The goal's fade to the boss stage.
constexpr std::size_t kGoalFadeFrames = 60;

TEST(StageOneGoal, TheGoalFadesIntoTheBossStageInTheSamePlayScene) {
    const std::vector<std::string> lines = PlayScript("play", kToTheGoal, kGoalFrames, kGoalPlateau);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kGoalFrames));

    const std::size_t goal = FirstWith(lines, "\"stageGoalReached\":true");
    ASSERT_LT(goal, lines.size()) << "the goal was never reached";
    EXPECT_EQ(IntOf(lines[goal], "enemiesDefeated"), 1) << "the enemy at the plateau's end still stands";
    const std::size_t bossStage = FirstWith(lines, "\"stageNumber\":3", goal);
    ASSERT_LT(bossStage, lines.size()) << "the boss stage never came";
    // The search for the boss stage began at the goal, so this unsigned difference cannot wrap
    // below zero.
    EXPECT_GE(bossStage - goal, kGoalFadeFrames) << "the goal did not fade out first";
    // Every frame of the fade must still belong to stage 1, so the number goes straight from 1 to
    // 3.
    for (std::size_t frame = goal; frame < bossStage; ++frame) {
        EXPECT_EQ(IntOf(lines[frame], "stageNumber"), 1) << "frame " << frame;
    }

    const std::string& arrived = lines[bossStage];
    EXPECT_TRUE(Has(arrived, "\"stageGoalReached\":false")) << arrived;
    EXPECT_TRUE(Has(arrived, "\"bossStageStarted\":true")) << arrived;
    EXPECT_TRUE(Has(arrived, "\"playerFrozen\":true")) << arrived;
    EXPECT_EQ(IntOf(arrived, "bosses"), 1) << arrived;
    // The stage changes inside the running scene: no line, before or after the change, may name
    // another one.
    for (const std::string& line : lines) {
        ASSERT_TRUE(Has(line, "\"scene\":\"PlayScene\"")) << line;
    }
}

constexpr int kClearFrames = 2000;

/// The boss stage played from its start, made once for the tests that read it.
class BossStageClear : public testing::Test {
protected:
    // GoogleTest calls this once before the suite's first test, so 2000 frames are played once and
    // not per test. The tests must leave the lines unchanged, as they share them.
    static void SetUpTestSuite() {
        lines = PlayScriptFile("stage3", std::string(QUILLOWBY_SOURCE_DIR) + "/tests/e2e/stage3_clear.txt",
                               kClearFrames);
    }

    static std::vector<std::string> lines;
};

// A static member that is not inline needs this one definition outside the class.
std::vector<std::string> BossStageClear::lines;

TEST_F(BossStageClear, TheStageRunsItsTimelineInOrderToTheClearMovie) {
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
                                            "\"scene\":\"ClearScene\""};
    std::size_t frame = 0;
    for (const std::string& event : timeline) {
        // Each search starts where the last one stopped. That is how "playerFrozen" can appear
        // several times in the list: the second release is only looked for after the player was
        // frozen again.
        frame = FirstWith(lines, event, frame);
        ASSERT_LT(frame, lines.size()) << "never " << event << " after the events before it";
    }

    // The last frame of play: the clear movie starts a fresh game state.
    const std::string& cleared = lines[frame - 1];
    EXPECT_TRUE(Has(cleared, "\"scene\":\"PlayScene\"")) << cleared;
    EXPECT_TRUE(Has(cleared, "\"gameOver\":false")) << cleared;
    EXPECT_GT(FloatOf(cleared, "patientLife"), 0.0f);
    EXPECT_EQ(IntOf(cleared, "bossHits"), 2);
    // The figures came: four of them at least, with their minions.
    EXPECT_GE(IntOf(cleared, "haribote"), 4);
}

TEST_F(BossStageClear, ThePatientsLifeWaitsWhileThePlayerIsFrozen) {
    const std::size_t released = FirstWith(lines, "\"playerFrozen\":false");
    ASSERT_LT(released, lines.size());
    // The values must be exactly equal, not just close: from the first frame to the last frozen
    // one, nothing may be taken off. Reading the line before the release relies on the run
    // starting frozen.
    EXPECT_EQ(FloatOf(lines[released - 1], "patientLife"), FloatOf(lines.front(), "patientLife"));
    const std::size_t playEnded = FirstWith(lines, "\"scene\":\"ClearScene\"", released);
    ASSERT_LT(playEnded, lines.size());
    // Once the player is free the life must fall, which shows that the equality above comes from
    // the freeze and not from a life that never changes.
    EXPECT_LT(FloatOf(lines[playEnded - 1], "patientLife"), FloatOf(lines[released], "patientLife"));
}

} // namespace
