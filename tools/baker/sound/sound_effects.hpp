#pragma once

#include "tools/baker/sound/tone.hpp"

#include <span>
#include <string_view>
#include <vector>

// The game's sound effects as recipes: each is a few tones laid over one another in time,
// under the sound name the game plays it by.
namespace Baker::Sound {

class Signal;

struct SoundEffectRecipe {
    std::string_view name;
    /// Length of the file; tones still ringing there are faded out.
    double seconds = 0.5;
    /// Pitches in Hz; each tone's delay places it in time.
    std::vector<Tone> tones;
};

/// Every sound effect of the game.
std::span<const SoundEffectRecipe> SoundEffectRecipes();

/// Plays the recipe into a mono signal, loudness not yet set.
Signal RenderSoundEffect(const SoundEffectRecipe& recipe, int sampleRate);

} // namespace Baker::Sound
