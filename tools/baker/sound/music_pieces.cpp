/*
 * Lists the pieces as pairs of name and composing function, so nothing is composed until a caller
 * picks one.
 */
#include "tools/baker/sound/music_pieces.hpp"

#include <array>

namespace Baker::Sound {

std::span<const NamedMusic> MusicCatalogue() {
    // Static because the returned span only refers to the array.
    static const std::array<NamedMusic, 7> catalogue{{
        {"BGM_TitleAndMenu", &TitleAndMenuMusic},
        {"BGM_Intro", &IntroMusic},
        {"BGM_Stage", &StageMusic},
        {"BGM_BossStage", &BossStageMusic},
        {"BGM_Clear", &ClearMusic},
        {"BGM_Ending", &EndingMusic},
        {"BGM_GameOver", &GameOverMusic},
    }};
    return catalogue;
}

} // namespace Baker::Sound
