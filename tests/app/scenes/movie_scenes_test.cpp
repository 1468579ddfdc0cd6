#include "app/scenes/movie_scenes.hpp"
#include "engine/media/dsf_movie.hpp"
#include "engine/platform/key_codes.hpp"
#include "game/game_state.hpp"
#include "tests/app/stages/play_scene_running.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

using Karst::DirectX::Movie::cDSFMovie;

// A movie scene and the scene that follows it.
struct MovieScene {
    const char* name;
    std::function<SceneBase*(SceneMediator*)> make;
    const char* next;
};

void PrintTo(const MovieScene& scene, std::ostream* out) {
    *out << scene.name;
}

const MovieScene kPrologue{"PrologueScene", [](SceneMediator* m) { return new PrologueScene(m); },
                           "StageSelectScene"};
const MovieScene kClear{"ClearScene", [](SceneMediator* m) { return new ClearScene(m); }, "EndingScene"};
const MovieScene kEnding{"EndingScene", [](SceneMediator* m) { return new EndingScene(m); },
                         "StageSelectScene"};

class EveryMovieScene : public SceneRunning, public ::testing::WithParamInterface<MovieScene> {};

TEST_P(EveryMovieScene, WithoutAMoviePlayerTheSceneMovesOnAtItsFirstUpdateOverAFreshGame) {
    gameState.patientLife = 5.0f;
    scenes.Start(GetParam().make(&scenes));
    EXPECT_EQ(gameState.patientLife, kFullPatientLife);
    Frame();
    EXPECT_EQ(Current(), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(Movies, EveryMovieScene, ::testing::Values(kPrologue, kClear, kEnding));

// A movie scene with the game's movie player, showing the movies by game frames.
class MoviePlaying : public SceneRunning {
protected:
    cDSFMovie movie{cDSFMovie::Timing::GameFrames};
};

TEST_F(MoviePlaying, TheIntroPlaysUntilItsEndThenTheTitleFollows) {
    scenes.Start(new PrologueScene(&scenes));
    RunFrames(30);
    EXPECT_EQ(Current(), "PrologueScene");
    EXPECT_FALSE(movie.presentEnabled) << "the game presents over the movie";
    // The frame loop shows the movie in place of presenting: each shown frame is a frame of its time.
    const int frames = RunUntil(
        [&] {
            movie.PresentCurrentFrame(*Karst::DirectX::Manager::context.device);
            return Current() != "PrologueScene";
        },
        3000);
    ASSERT_GT(frames, 0) << "the intro never ended";
    EXPECT_EQ(Current(), "StageSelectScene");
    EXPECT_TRUE(movie.presentEnabled);
}

// A key that may skip a movie, and whether it does.
struct SkipKey {
    const char* name;
    int keyCode;
    bool skips;
};

void PrintTo(const SkipKey& key, std::ostream* out) {
    *out << key.name;
}

class SkippingTheIntro : public MoviePlaying, public ::testing::WithParamInterface<SkipKey> {};

TEST_P(SkippingTheIntro, OnlyTheAnyButtonKeysSkipTheMovieInTheFrameTheyArePressed) {
    scenes.Start(new PrologueScene(&scenes));
    RunFrames(5);
    keys.Hold(GetParam().keyCode);
    Frame();
    EXPECT_EQ(Current(), GetParam().skips ? "StageSelectScene" : "PrologueScene");
    EXPECT_EQ(movie.presentEnabled, GetParam().skips);
}

// Buttons 0, 1, 3, 5 and 7 are "any button"; their keys are Space, B, S, X and Q.
INSTANTIATE_TEST_SUITE_P(Keys, SkippingTheIntro,
                         ::testing::Values(SkipKey{"Space", Karst::Input::Key::Space, true},
                                           SkipKey{"B", Karst::Input::Key::B, true},
                                           SkipKey{"S", Karst::Input::Key::S, true},
                                           SkipKey{"X", Karst::Input::Key::X, true},
                                           SkipKey{"Q", Karst::Input::Key::Q, true},
                                           SkipKey{"W", Karst::Input::Key::W, false},
                                           SkipKey{"Right", Karst::Input::Key::Right, false}));

TEST_F(MoviePlaying, AButtonHeldAsTheIntroStartsSkipsItInItsFirstFrame) {
    keys.Hold(Karst::Input::Key::Space);
    joypad.Update();
    scenes.Start(new PrologueScene(&scenes));
    Frame();
    EXPECT_EQ(Current(), "StageSelectScene");
}

TEST_F(MoviePlaying, AMovieThatCannotBeOpenedCountsAsOverAtTheFirstUpdate) {
    // The data root is a mirror of links: the broken movie replaces the link, not the game's file.
    const std::filesystem::path intro = "Resource/Movie/intro.avi";
    std::filesystem::remove(intro);
    std::ofstream(intro) << "not a movie";
    scenes.Start(new PrologueScene(&scenes));
    EXPECT_TRUE(movie.presentEnabled);
    Frame();
    EXPECT_EQ(Current(), "StageSelectScene");
}

} // namespace
