#pragma once

#include "game/word_record.hpp"

#include <vector>

struct GameState;

// Which of the assistant's remarks the game's progress calls for. In the first stage the
// counters of what the player does (idling, jumping, enemies, items made) call for remarks as
// they pass their marks; in every stage the one-shot event flags (the stage's start, three
// checkpoints, the first flasks, a refused step back, the boss stage's moments) call for theirs.

/// Marks pending every record not yet used whose event state shows. Pending is never cleared
/// here: a remark once called for waits until it is said.
void MarkCalledForWords(std::vector<WordRecord>& records, const GameState& state);

/// The pending record with the lowest id, or null when none waits.
WordRecord* NextPendingWord(std::vector<WordRecord>& records);
