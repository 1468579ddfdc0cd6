/*
 * Turns one Tone into samples and mixes them into a signal. RenderTone works in short blocks: it
 * reads the pitch and cutoff glides, renders the modulator if there is one, then runs the carrier
 * through filter, envelope, tremolo and pan. Results are added to what the signal already holds,
 * so tones can be layered. ToneFrames tells a caller how much room a tone needs to keep its
 * release.
 */
#include "tools/baker/sound/tone.hpp"

#include "tools/baker/sound/signal.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Baker::Sound {
namespace {

// Pitch, cutoff, vibrato and tremolo move once per block of this many samples (under a
// millisecond): smooth to the ear, and a tangent or exponential per sample is wasted work.
constexpr std::size_t kBlockFrames = 32;

// A hold of 0 counts as a hold of its own; only a negative one falls back to the note's length.
double HeldSeconds(const Tone& tone, double noteSeconds) { return tone.hold >= 0.0f ? tone.hold : noteSeconds; }

/// Exponential glide from start to end over duration seconds, then end.
class Glide final {
public:
    // An end of 0 or less makes logSpan 0, so the start value is kept. The floors keep the
    // logarithms and the later division finite.
    Glide(double start, double end, double seconds)
        : startValue(start),
          logStart(std::log(std::max(start, 1e-6))),
          logSpan(end > 0.0 ? std::log(std::max(end, 1e-6)) - logStart : 0.0),
          duration(std::max(seconds, 1e-6)) {}

    double At(double elapsed) const {
        if (logSpan == 0.0) {
            return startValue;
        }
        // Past the duration the ratio stays at 1, which holds the end value. Going from 220 to 660
        // over 0.12 s, the value at 0.06 s is 220 × √3, about 381.
        return std::exp(logStart + logSpan * std::min(elapsed / duration, 1.0));
    }

private:
    double startValue;
    double logStart;
    double logSpan;
    double duration;
};

struct PanGains {
    float left;
    float right;
};

/// Equal-power pan, so a note sounds as loud at the side as in the middle.
PanGains GainsOf(float pan) {
    // Maps pan -1 to 1 onto 0 to 90 degrees, so the squared gains add up to 1; the centre gives
    // about 0.707 on both sides.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

} // namespace

std::size_t ToneFrames(const Tone& tone, double noteSeconds, double sampleRate) {
    const double seconds = tone.delay + HeldSeconds(tone, noteSeconds) + std::max(tone.envelope.release, 0.0f);
    return static_cast<std::size_t>(std::ceil(seconds * sampleRate)) + 1;
}

void RenderTone(const Tone& tone, const ToneStrike& strike, Signal& signal) {
    const double rate = signal.SampleRate();
    EnvelopeRun envelope(tone.envelope, HeldSeconds(tone, strike.noteSeconds), rate);
    const std::size_t begin = strike.startFrame + static_cast<std::size_t>(std::round(tone.delay * rate));
    const std::size_t end = std::min(signal.Frames(), begin + envelope.Frames());
    if (begin >= end) {
        return;
    }
    // Taken from the envelope's full length, so a tone cut off by the signal's end still sweeps at
    // its normal pace.
    const double total = static_cast<double>(envelope.Frames()) / rate;
    const Glide pitch(tone.startPitch * strike.pitch, tone.endPitch * strike.pitch,
                      tone.sweepSeconds > 0.0f ? tone.sweepSeconds : total);
    const Glide cutoff(tone.cutoffStart, tone.cutoffEnd, total);
    // Per-sample factor that brings the modulation index down to about 37 percent after fmDecay
    // seconds; the floor of one sample avoids dividing by zero.
    const auto fmFall = static_cast<float>(std::exp(-1.0 / std::max(1.0, tone.fmDecay * rate)));
    Oscillator carrier(tone.waveform, tone.seed);
    Oscillator modulator(Waveform::Sine, tone.seed);
    StateVariableFilter filter(tone.filter);
    const PanGains pan = GainsOf(strike.pan);
    const bool stereo = signal.Channels() == 2;
    float* left = signal.Channel(0).data();
    float* right = stereo ? signal.Channel(1).data() : nullptr;
    float fmIndex = tone.fmIndex;
    const float level = tone.gain * strike.velocity;
    std::array<float, kBlockFrames> block{};
    std::array<float, kBlockFrames> phaseOffsets{};
    for (std::size_t blockStart = begin; blockStart < end; blockStart += kBlockFrames) {
        const std::span<float> samples(block.data(), std::min(kBlockFrames, end - blockStart));
        const double seconds = static_cast<double>(blockStart - begin) / rate;
        double frequency = pitch.At(seconds);
        if (tone.vibratoDepth > 0.0f) {
            frequency *= 1.0 + tone.vibratoDepth * SineOfCycles(tone.vibratoRate * seconds);
        }
        std::span<const float> modulation;
        if (tone.fmRatio > 0.0f) {
            const std::span<float> offsets(phaseOffsets.data(), samples.size());
            modulator.Render(frequency * tone.fmRatio, rate, offsets);
            for (float& offset : offsets) {
                offset *= fmIndex;
                fmIndex *= fmFall;
            }
            modulation = offsets;
        }
        carrier.Render(frequency, rate, samples, modulation);
        filter.Tune(cutoff.At(seconds), tone.resonance, rate);
        filter.Process(samples);
        envelope.Apply(samples);
        float blockLevel = level;
        // The quarter-cycle offset starts the wobble at full level, from where it dips to 1 -
        // tremoloDepth: a depth of 0.35 swings between 1 and 0.65.
        if (tone.tremoloDepth > 0.0f) {
            blockLevel *= 1.0f - tone.tremoloDepth * 0.5f * (1.0f - SineOfCycles(tone.tremoloRate * seconds + 0.25));
        }
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const float sample = samples[i] * blockLevel;
            if (stereo) {
                left[blockStart + i] += sample * pan.left;
                right[blockStart + i] += sample * pan.right;
            } else {
                left[blockStart + i] += sample;
            }
        }
    }
}

} // namespace Baker::Sound
