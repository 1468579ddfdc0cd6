/*
 * Sizes a mono signal from the recipe's length, rounded up to whole frames, then adds each tone
 * into it in turn.
 */
#include "tools/baker/sound/sound_effects.hpp"

#include "tools/baker/sound/signal.hpp"

#include <cmath>

namespace Baker::Sound {

Signal RenderSoundEffect(const SoundEffectRecipe& recipe, int sampleRate) {
    Signal signal(sampleRate, 1, static_cast<std::size_t>(std::ceil(recipe.seconds * sampleRate)));
    for (const Tone& tone : recipe.tones) {
        RenderTone(tone, ToneStrike{}, signal);
    }
    return signal;
}

} // namespace Baker::Sound
