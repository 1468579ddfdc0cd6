#pragma once

#include "tools/baker/sound/signal.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Every sound the baker can make, by the name the game plays it by: music and effects alike,
// finished (loudness set, ends faded) and ready to be written.
namespace Baker::Sound {

/// Music is stereo at the full rate; effects are mono at the full rate.
inline constexpr int kSoundSampleRate = 44100;

/// The names, music first.
std::vector<std::string> NamedSounds();

/// The finished sound of that name; nothing when the baker has no recipe for it.
std::optional<Signal> RenderNamedSound(std::string_view name);

} // namespace Baker::Sound
