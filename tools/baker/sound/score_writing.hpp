#pragma once

#include <string>
#include <string_view>

// Shorthands for writing the accompaniment of a piece from its chords, so the score says
// "these chords, broken in eighths" instead of spelling out every note. They produce melody
// lines in the notation of note_pattern.hpp.
namespace Baker::Sound::Score {

/// The text written count times, separated by spaces.
std::string Repeat(std::string_view text, int count);

/// Each chord ("c4+e4+g4", chords separated by "|") held for stepsEach sixteenths.
std::string HeldChords(std::string_view chords, int stepsEach);

/// Each chord's notes ("c4 e4 g4 c5", chords separated by "|") played one after the other,
/// noteSteps sixteenths each, round and round until stepsEach sixteenths are filled.
std::string BrokenChords(std::string_view chords, int noteSteps, int stepsEach);

/// A bass line: for each root ("d2 bb1 f2", one per bar) the figure, in which "L" plays the
/// root, "H" the root an octave up and "-" rests, each for noteSteps sixteenths.
std::string BassLine(std::string_view roots, std::string_view figure, int noteSteps);

} // namespace Baker::Sound::Score
