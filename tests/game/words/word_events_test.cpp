/*
 * Checks which remarks a given game state calls for, and which waiting remark comes next. A test
 * changes the global game state, runs MarkCalledForWords over a table of fifty fresh records and
 * reads back the ids now pending. The records last for the whole test, so pending marks pile up
 * from call to call, and the order of the calls matters. A record already used is passed over.
 */
#include "game/game_state.hpp"
#include "game/words/word_events.hpp"
#include "game/words/word_file.hpp"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

// Gives every record its index as id, so the tests can pick a remark with records[id].
std::vector<WordRecord> FreshRecords() {
    std::vector<WordRecord> records(kWordCount);
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].id = static_cast<std::int32_t>(i);
        records[i].texts = {"text"};
    }
    return records;
}

// Lists the ids in record order. With fresh records that is ascending, which the expected lists
// depend on.
std::vector<std::int32_t> PendingIds(const std::vector<WordRecord>& records) {
    std::vector<std::int32_t> ids;
    for (const WordRecord& record : records) {
        if (record.pending) {
            ids.push_back(record.id);
        }
    }
    return ids;
}

// The game state as a stage leaves it between frames.
class WordEvents : public testing::Test {
protected:
    // All tests share the one global state; a counter left over from another test would call for
    // remarks of its own.
    void SetUp() override { ResetGameState(); }
    void TearDown() override { ResetGameState(); }

    // Earlier marks are not cleared, so the result also holds what previous calls marked. Tests
    // therefore ask first for the case that should give nothing.
    std::vector<std::int32_t> CalledFor(std::int32_t stageNumber) {
        gameState.stageNumber = stageNumber;
        MarkCalledForWords(records, gameState);
        return PendingIds(records);
    }

    std::vector<WordRecord> records = FreshRecords();
};

// A counter of what the player did, and the remark it calls for at its mark in the first stage.
struct CounterCase {
    // A pointer to member, so one test body can set whichever counter the case names.
    std::int32_t GameState::*counter;
    // The lowest value that calls for the remark: 99 jumps give nothing, 100 give remark 3.
    std::int32_t mark;
    std::int32_t id;
};

void PrintTo(const CounterCase& counter, std::ostream* out) {
    *out << "remark " << counter.id << " at " << counter.mark;
}

class CounterWord : public WordEvents, public testing::WithParamInterface<CounterCase> {};

// The boss stage is asked before the first stage, because once the first stage has marked the
// remark it would show up in every later answer.
TEST_P(CounterWord, IsCalledForAtItsMarkInTheFirstStageOnly) {
    gameState.*GetParam().counter = GetParam().mark - 1;
    EXPECT_EQ(CalledFor(kFirstStageNumber), std::vector<std::int32_t>{});
    gameState.*GetParam().counter = GetParam().mark;
    EXPECT_EQ(CalledFor(kBossStageNumber), std::vector<std::int32_t>{});
    EXPECT_EQ(CalledFor(kFirstStageNumber), std::vector<std::int32_t>{GetParam().id});
}

INSTANTIATE_TEST_SUITE_P(
    WordEvents, CounterWord,
    testing::Values(CounterCase{&GameState::idlePeriods, 15, 0}, CounterCase{&GameState::jumpCount, 100, 3},
                    CounterCase{&GameState::wordCounterA, 10, 4},
                    CounterCase{&GameState::enemiesDefeated, 5, 5}, CounterCase{&GameState::bikesMade, 5, 11},
                    CounterCase{&GameState::bombsMade, 5, 14}, CounterCase{&GameState::stoolsMade, 5, 17},
                    CounterCase{&GameState::wordCounterB, 5, 20}));

// Remarks 38 and 39 stay out although flasks were made: they go with a count of exactly 1 and
// exactly 2, not with 15.
TEST_F(WordEvents, ACounterFarPastItsMarksCallsForEveryRemarkOfTheWay) {
    gameState.idlePeriods = 60;
    gameState.enemiesDefeated = 30;
    gameState.flasksMade = 15;
    EXPECT_EQ(CalledFor(kFirstStageNumber), (std::vector<std::int32_t>{0, 1, 2, 5, 6, 7, 8, 9, 10}));
}

// A one-shot event and the remark it calls for; some are not said in the boss stage.
struct EventCase {
    const char* name;
    std::function<void(GameState&)> happen;
    std::int32_t id;
    // When false, the event calls for nothing in the boss stage, though it still does in the
    // first.
    bool inBossStage;
};

void PrintTo(const EventCase& event, std::ostream* out) {
    *out << event.name;
}

class EventWord : public WordEvents, public testing::WithParamInterface<EventCase> {};

// A remark already marked by the boss stage call is listed just once after the second call.
TEST_P(EventWord, IsCalledForWhileItsEventHolds) {
    GetParam().happen(gameState);
    EXPECT_EQ(CalledFor(kBossStageNumber), GetParam().inBossStage ? std::vector<std::int32_t>{GetParam().id}
                                                                  : std::vector<std::int32_t>{});
    EXPECT_EQ(CalledFor(kFirstStageNumber), std::vector<std::int32_t>{GetParam().id});
}

INSTANTIATE_TEST_SUITE_P(
    WordEvents, EventWord,
    testing::Values(
        EventCase{"first stage started", [](GameState& s) { s.stageOneStarted = true; }, 35, true},
        EventCase{"checkpoint 12", [](GameState& s) { s.checkpoint12Touched = true; }, 36, true},
        EventCase{"checkpoint 13", [](GameState& s) { s.checkpoint13Touched = true; }, 37, false},
        EventCase{"first flask", [](GameState& s) { s.flasksMade = 1; }, 38, false},
        EventCase{"second flask", [](GameState& s) { s.flasksMade = 2; }, 39, false},
        EventCase{"checkpoint 14", [](GameState& s) { s.checkpoint14Touched = true; }, 40, true},
        EventCase{"step back refused", [](GameState& s) { s.layerMoveBlocked = true; }, 41, false},
        EventCase{"boss stage started", [](GameState& s) { s.bossStageStarted = true; }, 42, true},
        EventCase{"backdrop rising", [](GameState& s) { s.backdropRising = true; }, 43, true},
        EventCase{"papier-mache waiting", [](GameState& s) { s.hariboteWaiting = true; }, 44, true}));

// The first call matters only for the mark it leaves; its result is dropped.
TEST_F(WordEvents, ARemarkOnceCalledForWaitsAfterItsEventHasPassed) {
    gameState.checkpoint12Touched = true;
    CalledFor(kFirstStageNumber);
    gameState.checkpoint12Touched = false;
    EXPECT_EQ(CalledFor(kFirstStageNumber), std::vector<std::int32_t>{36});
}

// Three events hold at once, for 35, 42 and 40. The first two are already used, which leaves 40.
TEST_F(WordEvents, ASaidRemarkIsNeverCalledForAgain) {
    records[35].used = true;
    records[42].used = true;
    gameState.stageOneStarted = true;
    gameState.bossStageStarted = true;
    gameState.checkpoint14Touched = true;
    EXPECT_EQ(CalledFor(kFirstStageNumber), std::vector<std::int32_t>{40});
}

TEST_F(WordEvents, TheWaitingRemarkWithTheLowestIdIsNextWhereverItLies) {
    EXPECT_EQ(NextPendingWord(records), nullptr);
    // Remark 3 has the lowest id but is not pending, and 44 is pending but merely comes first in
    // the list, so neither may be chosen over 36.
    std::vector<WordRecord> shuffled{records[44], records[36], records[3], records[40]};
    shuffled[0].pending = true;
    shuffled[1].pending = true;
    shuffled[3].pending = true;
    const WordRecord* next = NextPendingWord(shuffled);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->id, 36);
}

} // namespace
