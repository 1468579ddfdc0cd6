#pragma once

#include <cstddef>
#include <span>

// The loudness shape of every tone: a quick rise, a fall towards a held level while the note is
// held, then a fade to silence. Percussive sounds hold at level 0 and live on their fall.
namespace Baker::Sound {

struct Envelope {
    /// Seconds from silence to full level (linear).
    float attack = 0.005f;
    /// Seconds for the level above sustain to fall to about a third (exponential).
    float decay = 0.3f;
    /// Level held while the note is held, 0 to 1.
    float sustain = 1.0f;
    /// Seconds from the level at note-off to silence (linear), so every tone ends at zero.
    float release = 0.05f;
};

/// One playing of an envelope, sample by sample.
class EnvelopeRun final {
public:
    /// The envelope held for holdSeconds (attack included), then released.
    EnvelopeRun(const Envelope& envelope, double holdSeconds, double sampleRate);

    /// The level of the next sample.
    float Next();
    /// Multiplies the samples by the levels of the next samples.
    void Apply(std::span<float> samples);
    /// Samples from the start to the end of the release.
    std::size_t Frames() const { return holdFrames + releaseFrames; }

private:
    std::size_t attackFrames;
    std::size_t holdFrames;
    std::size_t releaseFrames;
    float sustain;
    float decayFactor;
    float excess = 0.0f;
    float level = 0.0f;
    float releaseStep = 0.0f;
    std::size_t frame = 0;
};

} // namespace Baker::Sound
