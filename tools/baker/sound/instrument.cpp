/*
 * Layers an instrument's tones: each is rendered into the same signal from the same strike, and
 * the longest one sets the note's length.
 */
#include "tools/baker/sound/instrument.hpp"

#include <algorithm>

namespace Baker::Sound {

void PlayNote(const Instrument& instrument, const ToneStrike& strike, Signal& signal) {
    ToneStrike struck = strike;
    if (instrument.fixedPitch) {
        // Tone pitches scale with the strike's pitch, so 1 leaves 150 as 150 Hz.
        struck.pitch = 1.0;
    }
    for (const Tone& tone : instrument.tones) {
        RenderTone(tone, struck, signal);
    }
}

std::size_t NoteFrames(const Instrument& instrument, double noteSeconds, double sampleRate) {
    std::size_t frames = 0;
    for (const Tone& tone : instrument.tones) {
        frames = std::max(frames, ToneFrames(tone, noteSeconds, sampleRate));
    }
    return frames;
}

} // namespace Baker::Sound
