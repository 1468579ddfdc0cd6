#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

// The sound card as the game sees it: one output device with one mixer, and the voices that
// play whole clips of uncompressed samples on it. The mixer runs on its own thread; calls on a
// device and its voices are not synchronised, so their user makes them from one thread at a time.
namespace Karst::Platform {

class AudioVoice;

/// Layout of uncompressed samples: interleaved channels, 8-bit unsigned or 16-bit signed
/// little-endian, as WAV files store them.
struct PcmFormat {
    int channels = 0;
    int bitsPerSample = 0;
    int sampleRate = 0;

    /// Bytes of one sample frame (one sample of every channel).
    int FrameSize() const { return channels * bitsPerSample / 8; }
};

class AudioDevice final {
public:
    /// Opens the default output device. One device may be open in the process at a time: a
    /// second one stays closed, as does a device on a machine without a sound card.
    AudioDevice();
    /// Closes the device; every voice made on it must have been destroyed before.
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Whether the device opened; a closed device makes no voices.
    bool IsOpen() const;
    /// Why the device is closed, in a few words; empty when it is open.
    const std::string& FailureReason() const { return failureReason; }

    /// Whether voices can play this layout: 1 or 2 channels of 8 or 16 bits at 1000 to 200000 Hz.
    static bool IsSupported(const PcmFormat& format);

    /// A stopped, non-looping voice at gain 1 holding its own copy of the whole frames of samples.
    /// Null when the device is closed, the layout is not supported, there is no whole frame or
    /// the mixer refuses.
    std::unique_ptr<AudioVoice> CreateVoice(const PcmFormat& format, std::span<const std::uint8_t> samples);

private:
    struct Handles;

    void Open();

    std::unique_ptr<Handles> handles;
    std::string failureReason;
};

} // namespace Karst::Platform
