#include "engine/platform/audio_device.hpp"

#include "engine/platform/audio_voice.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <alsa/error.h>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <limits>

namespace Karst::Platform {
namespace {

// WAV files store 16-bit samples little-endian; the mixer takes them in the machine's order.
static_assert(std::endian::native == std::endian::little, "16-bit samples are handed over as stored in WAV files");

constexpr int kLowestSampleRate = 1000;
constexpr int kHighestSampleRate = 200000;

// The mixer's current context is process-wide: two open devices would steal it from each other.
std::atomic<bool> deviceInUse = false;

ALenum MixerFormat(const PcmFormat& format) {
    const bool stereo = format.channels == 2;
    if (format.bitsPerSample == 8) {
        return stereo ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8;
    }
    return stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

/// The source is left without buffer and both names are freed when a step fails.
bool FillVoice(ALuint source, ALuint buffer, const PcmFormat& format, std::span<const std::uint8_t> frames) {
    alBufferData(buffer, MixerFormat(format), frames.data(), static_cast<ALsizei>(frames.size()), format.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        return false;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // Nothing in the game places a sound in space: every voice sits on the listener.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    return alGetError() == AL_NO_ERROR;
}

// ALSA reports every device it probes and fails to find on stderr; without a sound card that is a
// screenful of lines for a state our one line already names.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

} // namespace

struct AudioDevice::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

AudioDevice::AudioDevice() { Open(); }

void AudioDevice::Open() {
    if (deviceInUse.exchange(true)) {
        failureReason = "another audio device is already open in this process";
        return;
    }
    auto opened = std::make_unique<Handles>();
    // A machine without a sound card is normal: our one line says so, the libraries' own logs
    // need not.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    snd_lib_error_set_handler(IgnoreAlsaMessage);
    opened->device = alcOpenDevice(nullptr);
    if (opened->device == nullptr) {
        failureReason = "no audio output device could be opened";
        deviceInUse = false;
        return;
    }
    opened->context = alcCreateContext(opened->device, nullptr);
    if (opened->context == nullptr || alcMakeContextCurrent(opened->context) == ALC_FALSE) {
        failureReason = "the audio device refused to mix";
        if (opened->context != nullptr) {
            alcDestroyContext(opened->context);
        }
        alcCloseDevice(opened->device);
        deviceInUse = false;
        return;
    }
    alGetError();
    handles = std::move(opened);
}

AudioDevice::~AudioDevice() {
    if (!handles) {
        return;
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(handles->context);
    alcCloseDevice(handles->device);
    deviceInUse = false;
}

bool AudioDevice::IsOpen() const { return handles != nullptr; }

bool AudioDevice::IsSupported(const PcmFormat& format) {
    return (format.channels == 1 || format.channels == 2) &&
           (format.bitsPerSample == 8 || format.bitsPerSample == 16) && format.sampleRate >= kLowestSampleRate &&
           format.sampleRate <= kHighestSampleRate;
}

std::unique_ptr<AudioVoice> AudioDevice::CreateVoice(const PcmFormat& format, std::span<const std::uint8_t> samples) {
    if (!IsOpen() || !IsSupported(format)) {
        return nullptr;
    }
    // A trailing part of a frame would make the mixer refuse the whole clip.
    const auto frameSize = static_cast<std::size_t>(format.FrameSize());
    const std::size_t wholeFrameBytes = samples.size() - samples.size() % frameSize;
    if (wholeFrameBytes == 0 || wholeFrameBytes > static_cast<std::size_t>(std::numeric_limits<ALsizei>::max())) {
        return nullptr;
    }

    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        return nullptr;
    }
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return nullptr;
    }
    if (!FillVoice(source, buffer, format, samples.first(wholeFrameBytes))) {
        alDeleteSources(1, &source);
        alDeleteBuffers(1, &buffer);
        alGetError();
        return nullptr;
    }
    return std::make_unique<AudioVoice>(source, buffer);
}

} // namespace Karst::Platform
