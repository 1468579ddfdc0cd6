/*
 * Turns times in seconds into whole sample counts, then walks through the shape with one running
 * frame counter. Next() moves on by one sample and Apply() is built on it, so calls to both
 * continue the same timeline. A run cannot be rewound, so a new note needs a new run.
 */
#include "tools/baker/sound/envelope.hpp"

#include <algorithm>
#include <cmath>

namespace Baker::Sound {
namespace {

std::size_t FramesOf(double seconds, double sampleRate) {
    return static_cast<std::size_t>(std::max(0.0, std::round(seconds * sampleRate)));
}

} // namespace

EnvelopeRun::EnvelopeRun(const Envelope& envelope, double holdSeconds, double sampleRate)
    : attackFrames(FramesOf(envelope.attack, sampleRate)),
      holdFrames(FramesOf(holdSeconds, sampleRate)),
      releaseFrames(std::max<std::size_t>(1, FramesOf(envelope.release, sampleRate))),
      sustain(std::clamp(envelope.sustain, 0.0f, 1.0f)),
      decayFactor(static_cast<float>(std::exp(-1.0 / std::max(1.0, envelope.decay * sampleRate)))) {}

float EnvelopeRun::Next() {
    if (frame < holdFrames) {
        if (frame < attackFrames) {
            level = static_cast<float>(frame) / static_cast<float>(attackFrames);
            excess = 1.0f - sustain;
        } else {
            level = sustain + excess;
            excess *= decayFactor;
        }
    } else {
        if (frame == holdFrames) {
            // Set once, from the level really reached: a note let go at 0.4 during its attack
            // fades from 0.4, not from full level.
            releaseStep = level / static_cast<float>(releaseFrames);
        }
        level = std::max(0.0f, level - releaseStep);
    }
    ++frame;
    return level;
}

void EnvelopeRun::Apply(std::span<float> samples) {
    for (float& sample : samples) {
        sample *= Next();
    }
}

} // namespace Baker::Sound
