/*
 * Checks how the play scene moves between its stages and how it ends. A test raises a flag in
 * gameState or holds F3 on the fake keyboard, runs frames through the scene manager, and then
 * looks at which stage or scene is running and what is left of the game state. Reaching the goal
 * carries the state over to the boss stage, whereas F3 starts the other stage with a fresh one.
 * Leaving the play scene must take the stage's storage with it.
 */
#include "app/stages/stage1.hpp"
#include "app/stages/stage3.hpp"
#include "engine/platform/key_codes.hpp"
#include "game/adversary/boss.hpp"
#include "game/element/element_storage.hpp"
#include "game/game_state.hpp"
#include "tests/app/stages/play_scene_running.hpp"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

TEST_F(StageOne, TheGoalFadesTheFirstStageOutThenTheBossStageRunsInTheSameScene) {
    // Kept to show later that the same scene object went on and only its stage was replaced.
    const SceneBase* play = scenes.Current();
    gameState.enemiesDefeated = 4;
    gameState.stageGoalReached = true;

    // The fade-out takes 61 updates, and the stage goes on under it.
    RunFrames(60);
    EXPECT_NE(Running<Stage1>(), nullptr);
    EXPECT_EQ(gameState.stageNumber, kFirstStageNumber);
    EXPECT_EQ(gameState.patientLife, kFullPatientLife - 60.0f);

    // Frame 61 ends the fade and the second allows for the change of stage, 62 frames in all.
    RunFrames(2);
    EXPECT_EQ(scenes.Current(), play);
    ASSERT_NE(Running<Stage3>(), nullptr);
    EXPECT_EQ(gameState.stageNumber, kBossStageNumber);
    EXPECT_TRUE(gameState.bossStageStarted);
    EXPECT_FALSE(gameState.stageGoalReached);
    EXPECT_FALSE(Storage().bosses->list.IsEmpty());
    // The game goes on: what the player did in the first stage stays with it.
    EXPECT_EQ(gameState.enemiesDefeated, 4);
}

TEST_F(StageOne, F3SkipsToTheBossStageWithAFreshGameState) {
    // Each value is moved away from its fresh one, so that the reset shows. The life can be
    // compared exactly after the frame because the boss stage starts with the player frozen, which
    // holds it.
    gameState.patientLife = 900.0f;
    gameState.karma = 25;
    gameState.enemiesDefeated = 4;
    keys.Hold(Karst::Input::Key::F3);
    Frame();
    ASSERT_NE(Running<Stage3>(), nullptr);
    EXPECT_EQ(gameState.stageNumber, kBossStageNumber);
    EXPECT_EQ(gameState.patientLife, kFullPatientLife);
    EXPECT_EQ(gameState.karma, 0);
    EXPECT_EQ(gameState.enemiesDefeated, 0);
    EXPECT_TRUE(gameState.bossStageStarted);
    EXPECT_TRUE(gameState.playerFrozen);
}

TEST_F(BossStage, F3GoesBackToTheFirstStageWithAFreshGameState) {
    gameState.patientLife = 900.0f;
    gameState.karma = -30;
    gameState.enemiesDefeated = 4;
    gameState.bossBroken = true;
    keys.Hold(Karst::Input::Key::F3);
    Frame();
    ASSERT_NE(Running<Stage1>(), nullptr);
    EXPECT_EQ(gameState.stageNumber, kFirstStageNumber);
    EXPECT_EQ(gameState.patientLife, kFullPatientLife);
    EXPECT_EQ(gameState.karma, 0);
    EXPECT_EQ(gameState.enemiesDefeated, 0);
    EXPECT_FALSE(gameState.bossBroken);
    EXPECT_FALSE(gameState.playerFrozen);
    EXPECT_FALSE(gameState.bossStageStarted);
    EXPECT_TRUE(gameState.stageOneStarted);
}

// The key counts as long as it is held, not just when it goes down. Three frames therefore give
// the boss stage, the first stage and the boss stage again, and after the release the last one
// stays.
TEST_F(StageOne, F3HeldDownSwitchesTheStageEveryFrameUntilReleased) {
    keys.Hold(Karst::Input::Key::F3);
    Frame();
    EXPECT_NE(Running<Stage3>(), nullptr);
    Frame();
    EXPECT_NE(Running<Stage1>(), nullptr);
    Frame();
    EXPECT_NE(Running<Stage3>(), nullptr);
    keys.Release(Karst::Input::Key::F3);
    RunFrames(2);
    EXPECT_NE(Running<Stage3>(), nullptr);
}

// A flag that leaves the play scene, and the scene that follows.
struct SceneEnd {
    // A pointer to the member lets one test body both raise the flag and check that it was
    // cleared.
    bool GameState::*flag;
    const char* nextScene;
};

// GoogleTest finds this by the argument's type and names the scene in its messages; without it the
// parameter would be printed as raw bytes.
void PrintTo(const SceneEnd& end, std::ostream* out) {
    *out << end.nextScene;
}

// StageOne is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PlayEnding : public StageOne, public ::testing::WithParamInterface<SceneEnd> {};

TEST_P(PlayEnding, TheFlagLeavesThePlaySceneInItsFrameAndIsClearedBehindIt) {
    RunFrames(2);
    ASSERT_STREQ(scenes.Current()->Name(), "PlayScene");

    gameState.*GetParam().flag = true;
    Frame();
    EXPECT_STREQ(scenes.Current()->Name(), GetParam().nextScene);
    EXPECT_FALSE(gameState.*GetParam().flag);
    // Asked through Instance and not Storage(), which dereferences the pointer expected to be null
    // here.
    EXPECT_EQ(ProcessWide<CElementStorage>::Instance(), nullptr) << "the stage outlived its scene";
}

INSTANTIATE_TEST_SUITE_P(ClearOrGameOver, PlayEnding,
                         ::testing::Values(SceneEnd{&GameState::stageCleared, "ClearScene"},
                                           SceneEnd{&GameState::gameOver, "GameoverScene"}));

TEST_F(StageOne, AClearAndAGameOverInOneFrameGiveTheClearAndDropTheGameOver) {
    Frame();
    gameState.stageCleared = true;
    gameState.gameOver = true;
    // Raised as well to show that leaving the scene clears this flag too, so it can't reach the
    // next game.
    gameState.finalLayerMoveDone = true;
    Frame();
    EXPECT_STREQ(scenes.Current()->Name(), "ClearScene");
    EXPECT_FALSE(gameState.gameOver);
    EXPECT_FALSE(gameState.finalLayerMoveDone);
}

} // namespace
