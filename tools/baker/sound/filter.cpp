/*
 * Runs samples through one pair of integrators that yield the low, band and high outputs together;
 * the kind only picks which one is returned. Tune() must come before the first Process() for any
 * kind but None, since the coefficients start at zero. Both Process() forms share the two states,
 * so single samples and blocks can follow each other.
 */
#include "tools/baker/sound/filter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Baker::Sound {
namespace {

constexpr double kHighestCutoffShare = 0.45;
constexpr double kLowestCutoff = 10.0;
constexpr double kLowestResonance = 0.1;

} // namespace

StateVariableFilter::StateVariableFilter(FilterKind kind_) : kind(kind_) {}

void StateVariableFilter::Tune(double cutoff, double resonance, double sampleRate) {
    // Spares the tangent when nothing moved. The sample rate is not compared, so it must stay the
    // same for one filter.
    if (cutoff == tunedCutoff && resonance == tunedResonance) {
        return;
    }
    tunedCutoff = cutoff;
    tunedResonance = resonance;
    // The tangent shoots up towards half the sample rate; at 48000 Hz the cutoff stops at 21600.
    const double clamped = std::clamp(cutoff, kLowestCutoff, sampleRate * kHighestCutoffShare);
    const double g = std::tan(std::numbers::pi * clamped / sampleRate);
    k = 1.0 / std::max(resonance, kLowestResonance);
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

float StateVariableFilter::Process(float input) {
    if (kind == FilterKind::None) {
        return input;
    }
    const double v3 = input - state2;
    const double band = a1 * state1 + a2 * v3;
    const double low = state2 + a2 * state1 + a3 * v3;
    // Trapezoidal step: twice the new output less the old state, so band and low must be computed
    // first.
    state1 = 2.0 * band - state1;
    state2 = 2.0 * low - state2;
    switch (kind) {
    case FilterKind::LowPass:
        return static_cast<float>(low);
    case FilterKind::HighPass:
        return static_cast<float>(input - k * band - low);
    case FilterKind::BandPass:
        return static_cast<float>(band);
    case FilterKind::None:
        break;
    }
    return input;
}

void StateVariableFilter::Process(std::span<float> samples) {
    if (kind == FilterKind::None) {
        return;
    }
    // The same steps as the one-sample form, with the choice of output made once per block.
    const int output = kind == FilterKind::LowPass ? 0 : kind == FilterKind::HighPass ? 1 : 2;
    double s1 = state1;
    double s2 = state2;
    for (float& sample : samples) {
        const double v3 = sample - s2;
        const double band = a1 * s1 + a2 * v3;
        const double low = s2 + a2 * s1 + a3 * v3;
        s1 = 2.0 * band - s1;
        s2 = 2.0 * low - s2;
        const double high = sample - k * band - low;
        sample = static_cast<float>(output == 0 ? low : output == 1 ? high : band);
    }
    state1 = s1;
    state2 = s2;
}

} // namespace Baker::Sound
