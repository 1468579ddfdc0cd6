/*
 * Runs a stage for one frame, checks that the speech bubble, its text, the speaker and the life
 * bar all show, then sets finalLayerMoveDone and checks that one more frame hides them all.
 */
#include "app/stages/stage1.hpp"
#include "app/stages/stage3.hpp"
#include "game/game_state.hpp"
#include "tests/app/stages/play_scene_running.hpp"

#include <gtest/gtest.h>

namespace {

template <typename Stage>
void ExpectAssistantShown(const Stage& stage, bool shown) {
    // The comparison is exact, so a fade still under way after that one frame fails the test.
    const float opacity = shown ? 1.0f : 0.0f;
    EXPECT_EQ(stage.words.bubble.alpha, opacity);
    EXPECT_EQ(stage.words.textPanel.alpha, opacity);
    EXPECT_EQ(stage.words.speaker.visible, shown);
    EXPECT_EQ(stage.lifeBar.visible, shown);
}

TEST_F(BossStage, AfterTheFinalLayerMoveTheAssistantIsHiddenWithTheRestOfTheHud) {
    Frame();
    const Stage3* stage = Running<Stage3>();
    ASSERT_NE(stage, nullptr);
    ExpectAssistantShown(*stage, true);
    gameState.finalLayerMoveDone = true;
    Frame();
    ExpectAssistantShown(*stage, false);
}

TEST_F(StageOne, AfterTheFinalLayerMoveTheAssistantIsHiddenWithTheRestOfTheHud) {
    Frame();
    const Stage1* stage = Running<Stage1>();
    ASSERT_NE(stage, nullptr);
    ExpectAssistantShown(*stage, true);
    gameState.finalLayerMoveDone = true;
    Frame();
    ExpectAssistantShown(*stage, false);
}

} // namespace
