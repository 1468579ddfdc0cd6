#pragma once

#include <span>

// Shapes the colour of a tone: a resonant filter whose cutoff may sweep while the tone plays
// (the "wah" of a spring, the dulling of an explosion, the thin hiss of a hi-hat).
namespace Baker::Sound {

enum class FilterKind { None, LowPass, HighPass, BandPass };

/// A state-variable filter in trapezoidal form: stable while its cutoff moves.
class StateVariableFilter final {
public:
    /// A filter of that kind; None passes the input through.
    explicit StateVariableFilter(FilterKind kind);

    /// Sets the cutoff (Hz, kept below the Nyquist frequency) and the resonance (Q, 0.5 is
    /// gentle, 5 rings).
    void Tune(double cutoff, double resonance, double sampleRate);
    /// Filters one sample.
    float Process(float input);
    /// Filters the samples in place.
    void Process(std::span<float> samples);

private:
    FilterKind kind;
    double k = 1.0;
    double a1 = 0.0;
    double a2 = 0.0;
    double a3 = 0.0;
    double state1 = 0.0;
    double state2 = 0.0;
    double tunedCutoff = -1.0;
    double tunedResonance = -1.0;
};

} // namespace Baker::Sound
