/*
 * Passes each request straight to the mixer, which holds the play state and gain, so Gain and
 * IsPlaying query it instead of keeping copies here.
 */
#include "engine/platform/audio_voice.hpp"

#include <AL/al.h>

namespace Karst::Platform {

AudioVoice::AudioVoice(std::uint32_t source_, std::uint32_t buffer_) : source(source_), buffer(buffer_) {}

AudioVoice::~AudioVoice() {
    alSourceStop(source);
    // A buffer still attached to a source cannot be deleted.
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
    alDeleteBuffers(1, &buffer);
}

void AudioVoice::Start() { alSourcePlay(source); }

void AudioVoice::Stop() { alSourceStop(source); }

void AudioVoice::SetLooping(bool looping) { alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE); }

// NaN fails the comparison and so becomes 0, as -0.5 does; 1.5 passes unchanged.
void AudioVoice::SetGain(float gain) { alSourcef(source, AL_GAIN, gain > 0.0f ? gain : 0.0f); }

float AudioVoice::Gain() const {
    ALfloat gain = 0.0f;
    alGetSourcef(source, AL_GAIN, &gain);
    return gain;
}

bool AudioVoice::IsPlaying() const {
    // Stands if the query fails, so the clip reads as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

} // namespace Karst::Platform
