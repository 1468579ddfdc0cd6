#pragma once

#include "engine/platform/audio_voice.hpp"

#include <cstdint>
#include <memory>
#include <string>

// One sound the manager has started and not yet released: its voice and how it was asked for.
namespace Karst::DirectX::Sound {

struct PlayingSound {
    std::unique_ptr<Karst::Platform::AudioVoice> voice;
    bool loop = false;
    /// Kept as the caller gave it; nothing places a sound in space.
    std::string emitterName;
    /// Counts the sounds the manager has started, this one included.
    std::uint64_t startNumber = 0;
};

} // namespace Karst::DirectX::Sound
