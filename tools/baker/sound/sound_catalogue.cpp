/*
 * Looks up a sound by name, renders it and finishes it. Music and effects come from separate lists
 * and take separate paths, but both fade their edges before the loudness is set, so the level is
 * set on the faded signal.
 */
#include "tools/baker/sound/sound_catalogue.hpp"

#include "tools/baker/sound/mastering.hpp"
#include "tools/baker/sound/music_pieces.hpp"
#include "tools/baker/sound/sound_effects.hpp"

#include <algorithm>
#include <iostream>

namespace Baker::Sound {
namespace {

// Short enough not to soften a drum's attack, long enough that the first and the last sample
// of a loop meet at silence.
constexpr double kLoopEdgeSeconds = 0.002;
constexpr double kPieceFadeInSeconds = 0.005;
constexpr double kLongestPieceFadeOut = 2.5;
constexpr double kEffectFadeInSeconds = 0.0005;
constexpr double kEffectFadeOutSeconds = 0.01;

Signal FinishedMusic(const MusicPiece& piece, std::string_view name) {
    // Problems are printed but do not stop the bake; the piece is still rendered from whatever
    // could be read.
    for (const std::string& problem : ProblemsOf(piece)) {
        std::cerr << "baker: music " << name << ": " << problem << '\n';
    }
    Signal signal = RenderMusicPiece(piece, kSoundSampleRate);
    if (piece.loops) {
        FadeEdges(signal, kLoopEdgeSeconds, kLoopEdgeSeconds);
    } else {
        // The fade is no longer than the tail, so it stays clear of the written bars: a tail of 3
        // seconds gets a fade of 2.5, a tail of 1 second a fade of 1.
        FadeEdges(signal, kPieceFadeInSeconds, std::min(kLongestPieceFadeOut, piece.tailSeconds));
    }
    Normalise(signal, kMusicLoudness);
    return signal;
}

Signal FinishedEffect(const SoundEffectRecipe& recipe) {
    Signal signal = RenderSoundEffect(recipe, kSoundSampleRate);
    FadeEdges(signal, kEffectFadeInSeconds, kEffectFadeOutSeconds);
    Normalise(signal, kEffectLoudness);
    return signal;
}

} // namespace

std::vector<std::string> NamedSounds() {
    std::vector<std::string> names;
    for (const NamedMusic& music : MusicCatalogue()) {
        names.emplace_back(music.name);
    }
    for (const SoundEffectRecipe& recipe : SoundEffectRecipes()) {
        names.emplace_back(recipe.name);
    }
    return names;
}

std::optional<Signal> RenderNamedSound(std::string_view name) {
    // Music is searched first, so it would win if an effect had the same name. A piece is composed
    // only once its name matches.
    for (const NamedMusic& music : MusicCatalogue()) {
        if (music.name == name) {
            return FinishedMusic(music.compose(), name);
        }
    }
    for (const SoundEffectRecipe& recipe : SoundEffectRecipes()) {
        if (recipe.name == name) {
            return FinishedEffect(recipe);
        }
    }
    return std::nullopt;
}

} // namespace Baker::Sound
