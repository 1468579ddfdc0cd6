/*
 * Checks that ResetGameState brings the global record gameState back to the values of a new game
 * and leaves the separate global drawStageObjects as it was. NewGame holds a table of named
 * predicates, one for each field that DirtyEveryField changes. The central test dirties the
 * record, requires each predicate to fail, resets, and then requires each to hold, so a field that
 * was never really changed cannot pass unnoticed. A field added to the record therefore needs a
 * line in both places.
 */
#include "game/game_state.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The record is global: every test starts from and leaves behind a fresh game.
class GameStateTest : public testing::Test {
protected:
    void SetUp() override { ResetGameState(); }
    void TearDown() override {
        ResetGameState();
        // ResetGameState does not touch this flag, so it is restored by hand. Left false by a
        // failed assertion or a later edit, it would leak into StageObjectsAreDrawnAtStart, which
        // runs without this fixture.
        drawStageObjects = true;
    }
};

// Each value must differ from the one a new game starts with, such as rank 11 against 7 or stage 3
// against 1, because the reset test asserts that no predicate holds afterwards. A field listed in
// NewGame but forgotten here fails that assertion; a field set only here is never checked after
// the reset.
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
    // One entry is enough: the predicate for this list asks only whether it is empty.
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

/// The values a new game starts from, as the game's rules give them.
constexpr float kFullLife = 18000.0f;
constexpr std::int32_t kFirstStage = 1;
constexpr std::int32_t kFirstRespawnRank = 7;

/// One field of the record and whether it holds the value a new game starts with.
struct StartingValue {
    // Printed when a check fails, so it has to name both the field and the expected value.
    std::string field;
    // Takes the record as an argument, so the same table can judge it both dirtied and reset.
    std::function<bool(const GameState&)> holds;
};

// The pointer to member picks the field, and the lambda keeps a copy of it, so the predicate stays
// valid after this helper returns.
StartingValue Off(const std::string& field, bool GameState::*flag) {
    return {field + " is off", [flag](const GameState& state) { return !(state.*flag); }};
}

StartingValue Zero(const std::string& field, std::int32_t GameState::*counter) {
    return {field + " is 0", [counter](const GameState& state) { return state.*counter == 0; }};
}

// The comparison is exact, without a tolerance, so even a tiny remainder in one coordinate counts
// as not reset.
StartingValue AtOrigin(const std::string& field, glm::vec3 GameState::*point) {
    return {field + " is (0, 0, 0)", [point](const GameState& state) { return state.*point == glm::vec3(0.0f); }};
}

// The table is built on the first call and kept for the rest of the run, which is why a reference
// can be returned.
const std::vector<StartingValue>& NewGame() {
    static const std::vector<StartingValue> values{
        {"patientLife is a full life", [](const GameState& state) { return state.patientLife == kFullLife; }},
        {"stageNumber is the first stage", [](const GameState& state) { return state.stageNumber == kFirstStage; }},
        {"respawnRank is the first rank",
         [](const GameState& state) { return state.respawnRank == kFirstRespawnRank; }},
        {"checkpointFrames are all 0",
         [](const GameState& state) { return state.checkpointFrames == std::array<std::int32_t, 3>{0, 0, 0}; }},
        {"savedWords is empty", [](const GameState& state) { return state.savedWords.empty(); }},
        AtOrigin("respawnPosition", &GameState::respawnPosition),
        AtOrigin("playerPosition", &GameState::playerPosition),
        Zero("respawnLayer", &GameState::respawnLayer),
        Zero("stageFrames", &GameState::stageFrames),
        Zero("wordCounterA", &GameState::wordCounterA),
        Zero("idlePeriods", &GameState::idlePeriods),
        Zero("jumpCount", &GameState::jumpCount),
        Zero("enemiesDefeated", &GameState::enemiesDefeated),
        Zero("flasksMade", &GameState::flasksMade),
        Zero("bikesMade", &GameState::bikesMade),
        Zero("bombsMade", &GameState::bombsMade),
        Zero("stoolsMade", &GameState::stoolsMade),
        Zero("airHornsMade", &GameState::airHornsMade),
        Zero("wordCounterB", &GameState::wordCounterB),
        Zero("karma", &GameState::karma),
        Off("gameOver", &GameState::gameOver),
        Off("stageGoalReached", &GameState::stageGoalReached),
        Off("finalLayerMoveArmed", &GameState::finalLayerMoveArmed),
        Off("bossTriggered", &GameState::bossTriggered),
        Off("bossBroken", &GameState::bossBroken),
        Off("hariboteTriggered", &GameState::hariboteTriggered),
        Off("stageCleared", &GameState::stageCleared),
        Off("playerFrozen", &GameState::playerFrozen),
        Off("patientHurt", &GameState::patientHurt),
        Off("curtainsOpening", &GameState::curtainsOpening),
        Off("backdropRaised", &GameState::backdropRaised),
        Off("finalLayerMoveDone", &GameState::finalLayerMoveDone),
        Off("stageOneStarted", &GameState::stageOneStarted),
        Off("checkpoint12Touched", &GameState::checkpoint12Touched),
        Off("checkpoint13Touched", &GameState::checkpoint13Touched),
        Off("checkpoint14Touched", &GameState::checkpoint14Touched),
        Off("layerMoveBlocked", &GameState::layerMoveBlocked),
        Off("bossStageStarted", &GameState::bossStageStarted),
        Off("backdropRising", &GameState::backdropRising),
        Off("hariboteWaiting", &GameState::hariboteWaiting),
    };
    return values;
}

// These three fields are in the table too, but a failed EXPECT_EQ prints the actual value, whereas
// a failed predicate only says false.
TEST_F(GameStateTest, NewGameStartsWithAFullLifeOnStageOneAtRespawnRankSeven) {
    EXPECT_EQ(gameState.patientLife, kFullLife);
    EXPECT_EQ(gameState.stageNumber, kFirstStage);
    EXPECT_EQ(gameState.respawnRank, kFirstRespawnRank);
}

TEST_F(GameStateTest, NewGameStartsWithEveryCounterZeroAndEveryFlagClear) {
    for (const StartingValue& value : NewGame()) {
        EXPECT_TRUE(value.holds(gameState)) << value.field;
    }
}

TEST_F(GameStateTest, ResetAfterAWholeGameStartsANewGame) {
    DirtyEveryField(gameState);
    for (const StartingValue& value : NewGame()) {
        // ASSERT ends the test at the first field still at its starting value, since checking that
        // field after the reset would prove nothing.
        ASSERT_FALSE(value.holds(gameState)) << "a whole game leaves " << value.field << " changed";
    }

    ResetGameState();

    for (const StartingValue& value : NewGame()) {
        EXPECT_TRUE(value.holds(gameState)) << value.field;
    }
}

// A plain TEST, so nothing is reset beforehand and the flag is read as the program start, or the
// fixture's TearDown, left it.
TEST(DrawStageObjects, StageObjectsAreDrawnAtStart) {
    EXPECT_TRUE(drawStageObjects);
}

TEST_F(GameStateTest, ResetLeavesDrawStageObjectsAlone) {
    // Both values are tried because one alone would not do: a reset that forced the flag to true
    // fails here, and one that forced it to false fails in the second half.
    drawStageObjects = false;
    ResetGameState();
    EXPECT_FALSE(drawStageObjects);

    drawStageObjects = true;
    ResetGameState();
    EXPECT_TRUE(drawStageObjects);
}

} // namespace
