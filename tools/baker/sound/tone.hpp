#pragma once

#include "tools/baker/sound/envelope.hpp"
#include "tools/baker/sound/filter.hpp"
#include "tools/baker/sound/oscillator.hpp"

#include <cstddef>
#include <cstdint>

// One layer of a sound: an oscillator with a pitch sweep, vibrato, frequency modulation,
// a sweeping filter, tremolo and an envelope. Sound effects are a few tones stacked in time;
// an instrument is a few tones played at each note's pitch.
namespace Baker::Sound {

class Signal;

struct Tone {
    Waveform waveform = Waveform::Sine;
    /// Pitch at the start, as a multiple of the pitch the tone is played at (for a sound effect
    /// that pitch is 1 Hz, so this is simply Hz).
    float startPitch = 1.0f;
    /// Pitch at the end of the sweep, the same multiple; 0 keeps startPitch.
    float endPitch = 0.0f;
    /// Seconds the sweep takes (exponential, so it moves evenly in musical steps); 0 sweeps over
    /// the whole tone.
    float sweepSeconds = 0.0f;
    /// Vibrato rate (Hz) and depth (share of the pitch, 0.01 is about a sixth of a semitone).
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;
    /// Frequency modulation of a sine: modulator at fmRatio × pitch, index (cycles of phase
    /// swing) starting at fmIndex and falling by a third every fmDecay seconds.
    float fmRatio = 0.0f;
    float fmIndex = 0.0f;
    float fmDecay = 1.0f;
    Envelope envelope;
    FilterKind filter = FilterKind::None;
    /// Cutoff at the start and at the end (Hz, exponential sweep over the tone); 0 keeps the start.
    float cutoffStart = 1000.0f;
    float cutoffEnd = 0.0f;
    float resonance = 0.7f;
    /// Loudness wobble: rate (Hz) and depth (0 to 1).
    float tremoloRate = 0.0f;
    float tremoloDepth = 0.0f;
    float gain = 1.0f;
    /// Seconds after the note's start before this tone begins.
    float delay = 0.0f;
    /// Seconds the tone is held before its release; below 0 it is held as long as its note.
    float hold = -1.0f;
    std::uint32_t seed = 1;
};

/// Where and how one tone is played into a signal.
struct ToneStrike {
    /// Frame of the signal where the note starts.
    std::size_t startFrame = 0;
    /// The pitch the tone's pitch multiples refer to.
    double pitch = 1.0;
    /// Seconds the note is held (used when the tone has no hold of its own).
    double noteSeconds = 0.0;
    float velocity = 1.0f;
    /// -1 is left, 0 centre, +1 right; a mono signal ignores it.
    float pan = 0.0f;
};

/// Adds the tone to the signal. Samples past the signal's end are dropped; callers that need
/// the whole tail make the signal long enough (TailFrames).
void RenderTone(const Tone& tone, const ToneStrike& strike, Signal& signal);

/// Frames from the note's start to the end of the tone's release.
std::size_t ToneFrames(const Tone& tone, double noteSeconds, double sampleRate);

} // namespace Baker::Sound
