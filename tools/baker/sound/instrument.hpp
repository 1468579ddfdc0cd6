#pragma once

#include "tools/baker/sound/tone.hpp"

#include <cstddef>
#include <vector>

// A voice of the music: the tones sounded together for each note. Pitched instruments play
// their tones at the note's pitch; drums ignore it and always sound the same.
namespace Baker::Sound {

class Signal;

struct Instrument {
    std::vector<Tone> tones;
    /// Drums: the tones' pitches are Hz, whatever note is asked for.
    bool fixedPitch = false;
};

/// Adds one note of the instrument to the signal.
void PlayNote(const Instrument& instrument, const ToneStrike& strike, Signal& signal);

/// Frames from the note's start until its last tone has died away.
std::size_t NoteFrames(const Instrument& instrument, double noteSeconds, double sampleRate);

} // namespace Baker::Sound
