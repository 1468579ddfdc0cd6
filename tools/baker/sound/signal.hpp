#pragma once

#include <cstddef>
#include <vector>

// A sound while the baker makes it: floating-point samples per channel, full scale at ±1,
// mixed into by the synthesiser and turned into a WAV file at the end.
namespace Baker::Sound {

class Signal final {
public:
    /// Silence of the given length; channels is 1 (mono) or 2 (left, right).
    Signal(int sampleRate, int channels, std::size_t frames);

    /// Samples per second.
    int SampleRate() const { return sampleRate; }
    /// 1 or 2.
    int Channels() const { return static_cast<int>(samples.size()); }
    /// Length in frames (one sample per channel).
    std::size_t Frames() const { return samples.front().size(); }
    /// Length in seconds.
    double Seconds() const { return static_cast<double>(Frames()) / sampleRate; }

    /// One channel's samples, to read or to mix into.
    std::vector<float>& Channel(int channel) { return samples[static_cast<std::size_t>(channel)]; }
    /// One channel's samples.
    const std::vector<float>& Channel(int channel) const { return samples[static_cast<std::size_t>(channel)]; }

    /// Makes the signal longer (with silence) or shorter.
    void Resize(std::size_t frames);
    /// Multiplies every sample by gain.
    void Scale(float gain);
    /// The largest absolute sample of any channel.
    float Peak() const;

private:
    int sampleRate;
    std::vector<std::vector<float>> samples;
};

} // namespace Baker::Sound
