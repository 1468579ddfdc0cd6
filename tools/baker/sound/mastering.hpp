#pragma once

// The last touches before a sound is written: every sound effect is brought to one loudness and
// every piece of music to a quieter one, and the ends are faded so nothing starts or stops with
// a click.
namespace Baker::Sound {

class Signal;

struct LoudnessTarget {
    /// Wanted RMS of the loudest stretch (see LoudestRms), as a share of full scale.
    float rms = 0.25f;
    /// The peak is never louder than this, even when the RMS target is then missed.
    float peak = 0.9f;
};

/// Sound effects: short and clear, near the top of the range.
inline constexpr LoudnessTarget kEffectLoudness{0.22f, 0.89f};
/// Music: well under the effects, so a jump is heard over the stage's tune.
inline constexpr LoudnessTarget kMusicLoudness{0.11f, 0.5f};

/// Seconds of the stretch over which loudness is measured: long enough to hear as loudness,
/// short enough that a brief effect is measured by its body and not its silence.
inline constexpr double kLoudnessWindowSeconds = 0.1;

/// The RMS of the loudest window of kLoudnessWindowSeconds (all channels together).
float LoudestRms(const Signal& signal);

/// Scales the signal to the target; silence stays silence.
void Normalise(Signal& signal, const LoudnessTarget& target);

/// Raised-cosine fades over the first and the last so many seconds.
void FadeEdges(Signal& signal, double fadeInSeconds, double fadeOutSeconds);

} // namespace Baker::Sound
