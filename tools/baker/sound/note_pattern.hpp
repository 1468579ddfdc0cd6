#pragma once

#include <string>
#include <string_view>
#include <vector>

// The written form of the music. A melody is a line of notes: "d5:2 f5 a5:4 r:4 c4+e4+g4:16"
// (note name and octave, "#" or "b" for sharp or flat, ":" and a length in sixteenths that the
// following notes keep until another is given, "r" for a rest, "+" for a chord, a trailing "'"
// for a soft note, "|" between bars for the reader). A rhythm is a grid, one character per
// sixteenth: "x" a hit, "o" a soft hit, "." nothing, "|" and spaces ignored.
namespace Baker::Sound {

struct NoteEvent {
    /// Sixteenth at which the note starts.
    int step = 0;
    /// Length in sixteenths.
    int length = 1;
    /// Hz.
    double pitch = 0.0;
    float velocity = 1.0f;

    bool operator==(const NoteEvent&) const = default;
};

struct NotePattern {
    std::vector<NoteEvent> notes;
    /// The pattern's whole length in sixteenths, rests included.
    int steps = 0;
    /// One line per token that could not be read; such tokens are skipped.
    std::vector<std::string> problems;
};

/// Hz of a note name such as "a4" (440), "c#5" or "bb3" (equal temperament); 0 when the name
/// is not a note.
double PitchOfNote(std::string_view name);

/// Reads a melody line.
NotePattern ParseMelody(std::string_view text);

/// Reads a rhythm grid; every hit lasts one sixteenth at the given pitch.
NotePattern ParseRhythm(std::string_view text, double pitch);

} // namespace Baker::Sound
