#include "app/scenes/movie_scenes.hpp"
#include "engine/media/dsf_movie.hpp"
#include "engine/platform/key_codes.hpp"
#include "game/game_state.hpp"
#include "tests/app/scenes/pad_socket.hpp"
#include "tests/app/scenes/quit_counting_mediator.hpp"
#include "tests/app/stages/play_scene_running.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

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

// Game frames enough for the whole intro.
constexpr int kIntroFrameLimit = 3000;

// A movie scene with the game's movie player, showing the movies by game frames.
class MoviePlaying : public SceneRunning {
protected:
    /// What the frame loop does after a frame while a movie runs: shows its picture in place of
    /// presenting; each shown picture is a frame of the movie's time.
    void ShowMovie() {
        if (!movie.presentEnabled) {
            movie.PresentCurrentFrame(*Karst::DirectX::Manager::context.device);
        }
    }

    /// Shows the intro until another scene follows it: the frames that took, 0 when it never ended.
    int PlayIntroToItsEnd() {
        return RunUntil(
            [&] {
                ShowMovie();
                return Current() != "PrologueScene";
            },
            kIntroFrameLimit);
    }

    cDSFMovie movie{cDSFMovie::Timing::GameFrames};
};

TEST_F(MoviePlaying, TheIntroPlaysUntilItsEndThenTheTitleFollows) {
    scenes.Start(new PrologueScene(&scenes));
    RunFrames(30);
    EXPECT_EQ(Current(), "PrologueScene");
    EXPECT_FALSE(movie.presentEnabled) << "the game presents over the movie";
    const int frames = PlayIntroToItsEnd();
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

// A movie scene shown as the frame loop shows it, with a pad in the socket beside the keyboard.
class MovieWithAPad : public WithPadSocket<MoviePlaying> {
protected:
    /// Runs frames as the frame loop runs them while a movie may show.
    void ShowFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Frame();
            ShowMovie();
        }
    }

    QuitCountingMediator mediator{scenes};
};

constexpr int kFramesBeforeHolding = 20;
constexpr int kFramesHeld = 20;
constexpr int kFramesWithoutThePad = 30;

class PullingThePadOutMidMovie : public MovieWithAPad,
                                 public ::testing::WithParamInterface<std::tuple<MovieScene, PadHold>> {};

TEST_P(PullingThePadOutMidMovie, LeavesTheMovieRunningAndTheKeyboardStillSkipsIt) {
    const auto& [scene, hold] = GetParam();
    VirtualPad* pad = socket.PlugIn();
    ASSERT_NE(pad, nullptr);
    scenes.Start(scene.make(&mediator));
    ShowFrames(kFramesBeforeHolding);
    hold.On(*pad);
    ShowFrames(kFramesHeld);
    ASSERT_EQ(Current(), scene.name) << "what the pad holds is no skip";

    const double pulledAt = movie.Position();
    socket.Unplug();
    ShowFrames(kFramesWithoutThePad);
    EXPECT_EQ(Current(), scene.name);
    EXPECT_FALSE(movie.presentEnabled) << "the movie still shows";
    EXPECT_GT(movie.Position(), pulledAt) << "and goes on";
    EXPECT_EQ(mediator.quitRequests, 0);
    EXPECT_EQ(socket.endingMessages, 0);

    keys.Hold(Karst::Input::Key::Space);
    ShowFrames(1);
    EXPECT_EQ(Current(), scene.next);
}

// Held pad inputs that are not "any button": X, the left shoulder, the sticks, the D-pad, a trigger.
INSTANTIATE_TEST_SUITE_P(
    Movies, PullingThePadOutMidMovie,
    ::testing::Combine(
        ::testing::Values(kPrologue, kClear, kEnding),
        ::testing::Values(PadHold{"Nothing"}, PadHold{"X", SDL_CONTROLLER_BUTTON_X},
                          PadHold{"LeftShoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
                          PadHold{"StickLeft", SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MIN},
                          PadHold{"DpadDown", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
                          PadHold{"RightTrigger", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX})),
    [](const ::testing::TestParamInfo<std::tuple<MovieScene, PadHold>>& row) {
        return std::string(std::get<0>(row.param).name) + "_" + std::get<1>(row.param).name;
    });

class PuttingThePadBackMidMovie : public MovieWithAPad, public ::testing::WithParamInterface<PadHold> {};

TEST_P(PuttingThePadBackMidMovie, LetsItsAnyButtonSkipTheIntro) {
    ASSERT_NE(socket.PlugIn(), nullptr);
    scenes.Start(new PrologueScene(&mediator));
    ShowFrames(kFramesBeforeHolding);
    socket.Unplug();
    ShowFrames(kFramesWithoutThePad);
    VirtualPad* pad = socket.PlugIn();
    ASSERT_NE(pad, nullptr);
    ShowFrames(kFramesBeforeHolding);
    ASSERT_EQ(Current(), "PrologueScene") << "a pad put back skips nothing by itself";

    GetParam().On(*pad);
    ShowFrames(1);
    EXPECT_EQ(Current(), "StageSelectScene");
    EXPECT_EQ(mediator.quitRequests, 0);
    EXPECT_EQ(socket.endingMessages, 0);
}

// Buttons 0, 1, 3, 5 and 7 of the game's numbering.
INSTANTIATE_TEST_SUITE_P(Buttons, PuttingThePadBackMidMovie,
                         ::testing::Values(PadHold{"A", SDL_CONTROLLER_BUTTON_A},
                                           PadHold{"B", SDL_CONTROLLER_BUTTON_B},
                                           PadHold{"Y", SDL_CONTROLLER_BUTTON_Y},
                                           PadHold{"RightShoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
                                           PadHold{"Start", SDL_CONTROLLER_BUTTON_START}),
                         [](const ::testing::TestParamInfo<PadHold>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(MovieWithAPad, AfterThePadIsPulledOutTheIntroStillPlaysToItsEnd) {
    ASSERT_NE(socket.PlugIn(), nullptr);
    scenes.Start(new PrologueScene(&mediator));
    ShowFrames(kFramesBeforeHolding);
    socket.Unplug();
    const int frames = PlayIntroToItsEnd();
    ASSERT_GT(frames, 0) << "the intro never ended";
    EXPECT_EQ(Current(), "StageSelectScene");
    EXPECT_EQ(mediator.quitRequests, 0);
    EXPECT_EQ(socket.endingMessages, 0);
}

} // namespace
