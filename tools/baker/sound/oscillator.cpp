#include "tools/baker/sound/oscillator.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Baker::Sound {
namespace {

constexpr std::size_t kSineTableSize = 4096;
// Each click of a crackle dies away within a few samples, so it sounds like a spark, not a tick.
constexpr float kCrackleDecay = 0.7f;

const std::array<float, kSineTableSize + 1>& SineTable() {
    static const std::array<float, kSineTableSize + 1> table = [] {
        std::array<float, kSineTableSize + 1> values{};
        for (std::size_t i = 0; i <= kSineTableSize; ++i) {
            values[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / kSineTableSize));
        }
        return values;
    }();
    return table;
}

/// Takes the edge off a jump of the naive waveform at phase 0 (polyBLEP), so high notes of
/// the square and the saw do not alias into a whine.
double BandLimitStep(double phase, double increment) {
    if (phase < increment) {
        const double t = phase / increment;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - increment) {
        const double t = (phase - 1.0) / increment;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

/// The fractional part, also of negative phases (frequency modulation swings below 0). Cheaper
/// than std::floor, which is a library call on the baseline instruction set.
double Wrap(double phase) {
    const double fraction = phase - static_cast<double>(static_cast<long long>(phase));
    return fraction < 0.0 ? fraction + 1.0 : fraction;
}

} // namespace

float SineOfCycles(double cycles) {
    const double position = Wrap(cycles) * kSineTableSize;
    const auto index = static_cast<std::size_t>(position);
    const auto fraction = static_cast<float>(position - static_cast<double>(index));
    const auto& table = SineTable();
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

Oscillator::Oscillator(Waveform waveform_, std::uint32_t seed) : waveform(waveform_), noise(seed) {}

void Oscillator::Render(double frequency, double sampleRate, std::span<float> out, std::span<const float> phaseOffsets) {
    const double increment = std::min(frequency / sampleRate, 0.5);
    const bool modulated = phaseOffsets.size() >= out.size();
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = Next(increment, modulated ? phaseOffsets[i] : 0.0);
    }
}

float Oscillator::Next(double increment, double phaseOffset) {
    double value = 0.0;
    switch (waveform) {
    case Waveform::Sine:
        value = SineOfCycles(phase + phaseOffset);
        break;
    case Waveform::Triangle:
        value = 1.0 - 4.0 * std::abs(Wrap(phase + 0.25) - 0.5);
        break;
    case Waveform::Square:
        value = (phase < 0.5 ? 1.0 : -1.0) + BandLimitStep(phase, increment) - BandLimitStep(Wrap(phase + 0.5), increment);
        break;
    case Waveform::Saw:
        value = 2.0 * phase - 1.0 - BandLimitStep(phase, increment);
        break;
    case Waveform::Noise:
        value = noise.Next();
        break;
    case Waveform::Crackle:
        value = Crackle(increment);
        break;
    }
    phase += increment;
    if (phase >= 1.0) {
        phase -= 1.0;
    }
    return static_cast<float>(value);
}

float Oscillator::Crackle(double chance) {
    crackleLevel *= kCrackleDecay;
    if (noise.NextUnit() < chance) {
        crackleLevel = noise.Next();
    }
    return crackleLevel;
}

} // namespace Baker::Sound
