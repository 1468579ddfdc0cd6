/*
 * Plays the game-over screen frame by frame with simulated keys and stick, and checks the choice
 * between continuing and going to the title. The fixture starts the scene on a lost boss stage;
 * the tests wait out the fade-in, choose, confirm with Space and follow the scene changes. The
 * choice is the scene's selection flag: false continues through the load scene, true leads to the
 * stage select scene. Input given before the fade-in ends has no effect, so tests that choose
 * first run one frame more than its length.
 */
#include "app/scenes/gameover_scene.hpp"
#include "engine/platform/key_codes.hpp"
#include "game/game_state.hpp"
#include "tests/app/stages/play_scene_running.hpp"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

using namespace Karst::Input;

/// The game-over fade-in; nothing is chosen before it ends.
constexpr int kGameoverFadeIn = 60;

class GameOver : public SceneRunning {
protected:
    void SetUp() override {
        // The patient's life ran out on the boss stage.
        gameState.stageNumber = kBossStageNumber;
        gameState.patientLife = 0.0f;
        scenes.Start(new GameoverScene(&scenes));
        // Null if another scene is current. The pointer is of use only until the scene changes, so
        // tests that leave the screen ask for the current scene's name instead.
        scene = dynamic_cast<GameoverScene*>(scenes.Current());
    }

    /// Presses `key` for one frame.
    void Press(int key) {
        keys.Hold(key);
        Frame();
        // Released only after the frame has run, so exactly one frame sees the key down.
        keys.Release(key);
    }

    GameoverScene* scene = nullptr;
};

TEST_F(GameOver, TheGameStateIsKeptAndNothingIsChosenBeforeTheFadeInEnds) {
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(gameState.stageNumber, kBossStageNumber);
    EXPECT_EQ(gameState.patientLife, 0.0f);
    // Held from the start, so the choice changes as soon as input is read: not after 59 frames,
    // but by the 61st.
    keys.Hold(Key::Right);
    RunFrames(kGameoverFadeIn - 1);
    EXPECT_FALSE(scene->selection);
    EXPECT_FALSE(scene->cursor.visible);
    RunFrames(2);
    EXPECT_TRUE(scene->selection);
    EXPECT_TRUE(scene->cursor.visible);
}

TEST_F(GameOver, ThePicturesCrossFadeWithTheChoice) {
    RunFrames(kGameoverFadeIn + 1);
    EXPECT_FLOAT_EQ(scene->continuePicture.alpha, 1.0f);
    EXPECT_FLOAT_EQ(scene->titlePicture.alpha, 0.0f);
    Press(Key::Right);
    // The choice is read after the frame's cross-fade step: it fades from the next frame on.
    RunFrames(5);
    // Five steps of 0.1 take the alpha from 1 to 0.5. The frame of the key press adds none; the
    // tolerance absorbs the rounding of repeated steps.
    EXPECT_NEAR(scene->continuePicture.alpha, 0.5f, 1e-4f);
    RunFrames(10);
    EXPECT_FLOAT_EQ(scene->continuePicture.alpha, 0.0f);
    EXPECT_FLOAT_EQ(scene->titlePicture.alpha, 1.0f);
}

// What the player does on the game-over screen, and where it leads.
struct Choice {
    const char* what;
    std::vector<int> heldKeys;
    // Horizontal stick position; 800 counts as a push to the right and 300 does not.
    int stickX;
    const char* next;
};

void PrintTo(const Choice& choice, std::ostream* out) {
    *out << choice.what;
}

class GameOverChoice : public GameOver, public ::testing::WithParamInterface<Choice> {};

TEST_P(GameOverChoice, ConfirmingLeavesForTheChosenSceneOnceThirtyFramesHaveCountedDown) {
    RunFrames(kGameoverFadeIn + 1);
    for (const int key : GetParam().heldKeys) {
        keys.Hold(key);
    }
    keys.SetStick(GetParam().stickX, 0);
    // One frame reads the choice. Keys and stick are then let go, so the confirming frame sees
    // Space alone.
    Frame();
    for (const int key : GetParam().heldKeys) {
        keys.Release(key);
    }
    keys.SetStick(0, 0);
    Press(Key::Space);
    RunFrames(30);
    EXPECT_EQ(Current(), "GameoverScene") << "left before the countdown ran out";
    // Thirty frames after the confirming one the screen is still there; the next frame must change
    // it, which fixes the delay exactly.
    EXPECT_EQ(FramesUntil(GetParam().next), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, GameOverChoice,
    ::testing::Values(Choice{"nothing: continue", {}, 0, "LoadScene"},
                      Choice{"Right: the title", {Key::Right}, 0, "StageSelectScene"},
                      Choice{"both arrows: the left one wins", {Key::Left, Key::Right}, 0, "LoadScene"},
                      Choice{"the stick to the right: the title", {}, 800, "StageSelectScene"},
                      Choice{"the stick a little to the right: nothing", {}, 300, "LoadScene"}));

TEST_F(GameOver, ContinuingPlaysAgainTheStageTheGameEndedOnWithAFreshPatient) {
    RunFrames(kGameoverFadeIn + 1);
    Press(Key::Space);
    ASSERT_GT(FramesUntil("PlayScene"), 0);
    // The stage number survives the load scene while the life is refilled from the 0 set by the
    // fixture.
    EXPECT_EQ(gameState.stageNumber, kBossStageNumber);
    EXPECT_EQ(gameState.patientLife, kFullPatientLife);
}

} // namespace
