/*
 * Matches remark ids against two constant tables, one of counter marks and one of event tests, to
 * decide which records are due. Marking sets pending through IsCalledFor, and picking then looks
 * at pending alone, so an event is seen only by a pick made after the marking. Nothing is stored
 * here: all state lives in the records and the GameState handed in. The used flag is read but not
 * set, and pending is not cleared, so whoever says a remark has to update both.
 */
#include "game/words/word_events.hpp"

#include "game/game_state.hpp"

#include <array>
#include <cstdint>

namespace {

// A remark the first stage calls for once a counter reaches a mark.
struct CounterWord {
    std::int32_t id;
    // A pointer to member, so each row names the field it watches and one loop can read them all.
    std::int32_t GameState::*counter;
    std::int32_t mark;
};

// Rows on the same counter stand alone: with 15 enemies defeated, ids 5 and 6 are both called for,
// but 7 is not until 30.
constexpr std::array kCounterWords{
    CounterWord{0, &GameState::idlePeriods, 15},     CounterWord{1, &GameState::idlePeriods, 30},
    CounterWord{2, &GameState::idlePeriods, 60},     CounterWord{3, &GameState::jumpCount, 100},
    CounterWord{4, &GameState::wordCounterA, 10},    CounterWord{5, &GameState::enemiesDefeated, 5},
    CounterWord{6, &GameState::enemiesDefeated, 15}, CounterWord{7, &GameState::enemiesDefeated, 30},
    CounterWord{8, &GameState::flasksMade, 5},       CounterWord{9, &GameState::flasksMade, 10},
    CounterWord{10, &GameState::flasksMade, 15},     CounterWord{11, &GameState::bikesMade, 5},
    CounterWord{12, &GameState::bikesMade, 10},      CounterWord{13, &GameState::bikesMade, 15},
    CounterWord{14, &GameState::bombsMade, 5},       CounterWord{15, &GameState::bombsMade, 10},
    CounterWord{16, &GameState::bombsMade, 15},      CounterWord{17, &GameState::stoolsMade, 5},
    CounterWord{18, &GameState::stoolsMade, 10},     CounterWord{19, &GameState::stoolsMade, 15},
    CounterWord{20, &GameState::wordCounterB, 5},    CounterWord{21, &GameState::wordCounterB, 10},
    CounterWord{22, &GameState::wordCounterB, 15},
};

// A remark any stage calls for while its event holds.
struct EventWord {
    std::int32_t id;
    // A plain function pointer: the lambdas in the table convert to it only as long as they
    // capture nothing.
    bool (*holds)(const GameState&);
};

bool OutsideBossStage(const GameState& state) {
    return state.stageNumber != kBossStageNumber;
}

// Ids 38 and 39 hold only while the flask count is exactly 1 or 2, so marking must run during that
// time. Ids 23 to 34 and 45 to 49 stand in neither table and are not called for here.
constexpr std::array kEventWords{
    EventWord{35, [](const GameState& state) { return state.stageOneStarted; }},
    EventWord{36, [](const GameState& state) { return state.checkpoint12Touched; }},
    EventWord{37,
              [](const GameState& state) { return state.checkpoint13Touched && OutsideBossStage(state); }},
    EventWord{38, [](const GameState& state) { return state.flasksMade == 1 && OutsideBossStage(state); }},
    EventWord{39, [](const GameState& state) { return state.flasksMade == 2 && OutsideBossStage(state); }},
    EventWord{40, [](const GameState& state) { return state.checkpoint14Touched; }},
    EventWord{41, [](const GameState& state) { return state.layerMoveBlocked && OutsideBossStage(state); }},
    EventWord{42, [](const GameState& state) { return state.bossStageStarted; }},
    EventWord{43, [](const GameState& state) { return state.backdropRising; }},
    EventWord{44, [](const GameState& state) { return state.hariboteWaiting; }},
};

bool IsCalledFor(std::int32_t id, const GameState& state) {
    if (state.stageNumber == kFirstStageNumber) {
        for (const CounterWord& word : kCounterWords) {
            // At or past the mark, so a counter that skips over it between two calls still counts.
            if (word.id == id && state.*word.counter >= word.mark) {
                return true;
            }
        }
    }
    for (const EventWord& word : kEventWords) {
        if (word.id == id && word.holds(state)) {
            return true;
        }
    }
    return false;
}

} // namespace

void MarkCalledForWords(std::vector<WordRecord>& records, const GameState& state) {
    for (WordRecord& record : records) {
        // A counter stays past its mark, so without the test of used a remark already said would
        // become pending again.
        if (!record.used && IsCalledFor(record.id, state)) {
            record.pending = true;
        }
    }
}

WordRecord* NextPendingWord(std::vector<WordRecord>& records) {
    WordRecord* next = nullptr;
    for (WordRecord& record : records) {
        // Records may be in any order; of two with the same id the earlier one wins. The result
        // points into the vector and is lost when that reallocates.
        if (record.pending && (next == nullptr || record.id < next->id)) {
            next = &record;
        }
    }
    return next;
}
