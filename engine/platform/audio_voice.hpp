#pragma once

#include <cstdint>

// One sound being heard: a whole clip of samples on its own mixer source. The sound manager
// starts it, may loop it or stop it, and asks it whether it has reached its end.
namespace Karst::Platform {

class AudioVoice final {
public:
    /// Takes over a mixer source with its one sample buffer attached; made by AudioDevice only.
    AudioVoice(std::uint32_t source, std::uint32_t buffer);
    /// Stops the source and frees it with its samples.
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    /// Plays the clip from its start.
    void Start();
    /// Silences the clip at once; it then reads as not playing.
    void Stop();
    /// A looping clip starts over at its end until it is stopped.
    void SetLooping(bool looping);
    /// Loudness factor, 1.0 as recorded; negative values (and NaN) are taken as 0.
    void SetGain(float gain);
    /// The loudness factor the mixer holds.
    float Gain() const;
    /// Whether the clip is sounding now: started, not stopped and not yet at its end.
    bool IsPlaying() const;

private:
    std::uint32_t source;
    std::uint32_t buffer;
};

} // namespace Karst::Platform
