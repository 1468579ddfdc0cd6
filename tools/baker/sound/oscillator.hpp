#pragma once

#include "tools/baker/sound/noise.hpp"

#include <cstdint>
#include <span>

// The raw voices of the synthesiser: the classic waveforms, noise and crackle, each producing
// one sample at a time at a frequency that may change from sample to sample.
namespace Baker::Sound {

enum class Waveform {
    Sine,
    Triangle,
    Square,
    Saw,
    /// White noise; the frequency is ignored.
    Noise,
    /// Random clicks, on average frequency of them per second (sparks, fizz).
    Crackle,
};

/// sin(2π × cycles), from a table: the synthesiser's hot path calls it for every sample.
float SineOfCycles(double cycles);

class Oscillator final {
public:
    /// An oscillator at phase 0; seed feeds the noise kinds.
    Oscillator(Waveform waveform, std::uint32_t seed);

    /// Fills out with the next samples at frequency (Hz). phaseOffsets, when given (one per
    /// sample), pushes the sine's phase forward by that many cycles: frequency modulation.
    void Render(double frequency, double sampleRate, std::span<float> out, std::span<const float> phaseOffsets = {});

private:
    float Next(double increment, double phaseOffset);
    float Crackle(double chance);

    Waveform waveform;
    double phase = 0.0;
    Noise noise;
    float crackleLevel = 0.0f;
};

} // namespace Baker::Sound
