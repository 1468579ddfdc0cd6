/*
 * Measures a signal, scales it as a whole and fades its ends, changing the samples in place.
 * Normalise() takes its measure from LoudestRms(). Channels share one gain and one fade curve, so
 * the balance between left and right is kept.
 */
#include "tools/baker/sound/mastering.hpp"

#include "tools/baker/sound/signal.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Baker::Sound {
namespace {

constexpr float kSilence = 1e-6f;

/// Sum of squares of all channels, frame by frame.
std::vector<double> EnergyOfFrames(const Signal& signal) {
    std::vector<double> energy(signal.Frames(), 0.0);
    for (int channel = 0; channel < signal.Channels(); ++channel) {
        const std::vector<float>& samples = signal.Channel(channel);
        for (std::size_t frame = 0; frame < samples.size(); ++frame) {
            energy[frame] += static_cast<double>(samples[frame]) * samples[frame];
        }
    }
    return energy;
}

float FadeShape(double share) { return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * share)); }

} // namespace

float LoudestRms(const Signal& signal) {
    const std::vector<double> energy = EnergyOfFrames(signal);
    // A sound shorter than the window is measured over its own length; the minimum of 1 keeps the
    // division valid when the signal is empty.
    const std::size_t window =
        std::clamp<std::size_t>(static_cast<std::size_t>(kLoudnessWindowSeconds * signal.SampleRate()), 1, std::max<std::size_t>(1, energy.size()));
    double sum = 0.0;
    double loudest = 0.0;
    for (std::size_t frame = 0; frame < energy.size(); ++frame) {
        sum += energy[frame];
        if (frame >= window) {
            // The frame that has left the window is taken out, so the cost does not grow with the
            // window's length.
            sum -= energy[frame - window];
        }
        loudest = std::max(loudest, sum);
    }
    return static_cast<float>(std::sqrt(std::max(0.0, loudest) / (static_cast<double>(window) * signal.Channels())));
}

void Normalise(Signal& signal, const LoudnessTarget& target) {
    const float rms = LoudestRms(signal);
    const float peak = signal.Peak();
    // Guards the divisions below, and keeps near-silence from being blown up to full loudness.
    if (rms < kSilence || peak < kSilence) {
        return;
    }
    // The smaller gain wins: an effect with RMS 0.1 and peak 0.6 gives 2.2 and 1.48, so 1.48 is
    // used and the RMS ends near 0.148.
    signal.Scale(std::min(target.rms / rms, target.peak / peak));
}

void FadeEdges(Signal& signal, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t frames = signal.Frames();
    const auto fadeIn = std::min(frames, static_cast<std::size_t>(fadeInSeconds * signal.SampleRate()));
    const auto fadeOut = std::min(frames, static_cast<std::size_t>(fadeOutSeconds * signal.SampleRate()));
    for (int channel = 0; channel < signal.Channels(); ++channel) {
        std::vector<float>& samples = signal.Channel(channel);
        for (std::size_t i = 0; i < fadeIn; ++i) {
            samples[i] *= FadeShape(static_cast<double>(i) / static_cast<double>(fadeIn));
        }
        for (std::size_t i = 0; i < fadeOut; ++i) {
            // Counts back from the end, so the last sample is multiplied by 0. In a short sound
            // the two fades may overlap and multiply.
            samples[frames - 1 - i] *= FadeShape(static_cast<double>(i) / static_cast<double>(fadeOut));
        }
    }
}

} // namespace Baker::Sound
