#pragma once

#include "tools/baker/sound/music_piece.hpp"

#include <span>
#include <string_view>

// The game's seven pieces of music, each under the sound name the game plays it by.
namespace Baker::Sound {

struct NamedMusic {
    std::string_view name;
    MusicPiece (*compose)();
};

/// Every piece, in the order of the sound list.
std::span<const NamedMusic> MusicCatalogue();

/// Title and stage select: gentle, looping.
MusicPiece TitleAndMenuMusic();
/// Under the prologue movie: mysterious, then opening up.
MusicPiece IntroMusic();
/// Stage 1: cheerful but tense, a dream in a hospital, looping.
MusicPiece StageMusic();
/// The boss stage: dark and driving, looping.
MusicPiece BossStageMusic();
/// Under the clear movie: bright and triumphant.
MusicPiece ClearMusic();
/// Under the ending movie: gentle and warm.
MusicPiece EndingMusic();
/// Game over: short and sad.
MusicPiece GameOverMusic();

} // namespace Baker::Sound
