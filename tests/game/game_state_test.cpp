#include "game/game_state.hpp"

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

namespace {

// The record is global: every test starts from and leaves behind a fresh game.
class GameStateTest : public testing::Test {
protected:
    void SetUp() override { ResetGameState(); }
    void TearDown() override {
        ResetGameState();
        drawStageObjects = true;
    }
};

void DirtyEveryField(GameState& state) {
    state.patientLife = 12.5f;
    state.gameOver = true;
    state.checkpointFrames = {4, 5, 6};
    state.stageGoalReached = true;
    state.finalLayerMoveArmed = true;
    state.bossTriggered = true;
    state.bossBroken = true;
    state.hariboteTriggered = true;
    state.stageCleared = true;
    state.respawnRank = 11;
    state.respawnPosition = {1.0f, 2.0f, 3.0f};
    state.respawnLayer = 2;
    state.stageNumber = 3;
    state.stageFrames = 99;
    state.playerPosition = {-4.0f, 5.0f, 1.0f};
    state.wordCounterA = 1;
    state.idlePeriods = 2;
    state.jumpCount = 3;
    state.enemiesDefeated = 4;
    state.flasksMade = 5;
    state.bikesMade = 6;
    state.bombsMade = 7;
    state.stoolsMade = 8;
    state.airHornsMade = 9;
    state.wordCounterB = 10;
    state.playerFrozen = true;
    state.patientHurt = true;
    state.karma = -3;
    state.savedWords.push_back(WordRecord{7, 1, true, false, -2, {"text"}});
    state.curtainsOpening = true;
    state.backdropRaised = true;
    state.finalLayerMoveDone = true;
    state.stageOneStarted = true;
    state.checkpoint12Touched = true;
    state.checkpoint13Touched = true;
    state.checkpoint14Touched = true;
    state.layerMoveBlocked = true;
    state.bossStageStarted = true;
    state.backdropRising = true;
    state.hariboteWaiting = true;
}

TEST_F(GameStateTest, NewGameStartsWithAFullLifeOnStageOneAtRespawnRankSeven) {
    EXPECT_EQ(gameState.patientLife, 18000.0f);
    EXPECT_EQ(gameState.stageNumber, 1);
    EXPECT_EQ(gameState.respawnRank, 7);
}

TEST_F(GameStateTest, NewGameStartsWithEveryCounterZeroAndEveryFlagClear) {
    for (const bool flag : {gameState.gameOver,
                            gameState.stageGoalReached,
                            gameState.finalLayerMoveArmed,
                            gameState.bossTriggered,
                            gameState.bossBroken,
                            gameState.hariboteTriggered,
                            gameState.stageCleared,
                            gameState.playerFrozen,
                            gameState.patientHurt,
                            gameState.curtainsOpening,
                            gameState.backdropRaised,
                            gameState.finalLayerMoveDone,
                            gameState.stageOneStarted,
                            gameState.checkpoint12Touched,
                            gameState.checkpoint13Touched,
                            gameState.checkpoint14Touched,
                            gameState.layerMoveBlocked,
                            gameState.bossStageStarted,
                            gameState.backdropRising,
                            gameState.hariboteWaiting}) {
        EXPECT_FALSE(flag);
    }
    for (const std::int32_t counter :
         {gameState.respawnLayer, gameState.stageFrames, gameState.wordCounterA, gameState.idlePeriods,
          gameState.jumpCount, gameState.enemiesDefeated, gameState.flasksMade, gameState.bikesMade,
          gameState.bombsMade, gameState.stoolsMade, gameState.airHornsMade, gameState.wordCounterB,
          gameState.karma}) {
        EXPECT_EQ(counter, 0);
    }
    EXPECT_EQ(gameState.checkpointFrames, (std::array<std::int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(gameState.respawnPosition, glm::vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(gameState.playerPosition, glm::vec3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(gameState.savedWords.empty());
}

TEST_F(GameStateTest, ResetRestoresEveryFieldAfterAWholeGame) {
    DirtyEveryField(gameState);
    ASSERT_NE(gameState, GameState{});

    ResetGameState();

    EXPECT_EQ(gameState, GameState{});
    EXPECT_EQ(gameState.patientLife, 18000.0f);
    EXPECT_TRUE(gameState.savedWords.empty());
}

TEST(DrawStageObjects, StageObjectsAreDrawnAtStart) {
    EXPECT_TRUE(drawStageObjects);
}

TEST_F(GameStateTest, ResetLeavesDrawStageObjectsAlone) {
    drawStageObjects = false;
    ResetGameState();
    EXPECT_FALSE(drawStageObjects);

    drawStageObjects = true;
    ResetGameState();
    EXPECT_TRUE(drawStageObjects);
}

} // namespace
