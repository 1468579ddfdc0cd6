/*
 * Keeps one sample vector per channel and changes them together, so all channels stay the same
 * length.
 */
#include "tools/baker/sound/signal.hpp"

#include <algorithm>
#include <cmath>

namespace Baker::Sound {

// The channel count is clamped to 1 or 2, so there is always a first channel for Frames to
// measure.
Signal::Signal(int sampleRate_, int channels, std::size_t frames)
    : sampleRate(sampleRate_), samples(static_cast<std::size_t>(std::clamp(channels, 1, 2)), std::vector<float>(frames)) {}

void Signal::Resize(std::size_t frames) {
    for (std::vector<float>& channel : samples) {
        channel.resize(frames, 0.0f);
    }
}

void Signal::Scale(float gain) {
    for (std::vector<float>& channel : samples) {
        for (float& sample : channel) {
            sample *= gain;
        }
    }
}

// Returns 0 for silence and for a signal without frames.
float Signal::Peak() const {
    float peak = 0.0f;
    for (const std::vector<float>& channel : samples) {
        for (const float sample : channel) {
            peak = std::max(peak, std::abs(sample));
        }
    }
    return peak;
}

} // namespace Baker::Sound
