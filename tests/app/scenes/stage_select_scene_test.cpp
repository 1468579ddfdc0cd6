/*
 * Drives the title scene through a real scene manager, frame by frame, and checks its pages,
 * camera, fades, sounds and request to quit. Two parameter tables share TitleMenus::Play, which
 * turns rows of held keys and stick values into frames once a menu answers input; other tests time
 * the animations or break them off half-way. Counts from RunUntil start where the previous wait
 * stopped, so they are added up and the order of waits matters. Title() is looked up afresh
 * because the scene is deleted when another takes over. Later fixtures add a sound device or a pad
 * that can be unplugged.
 */
#include "app/scenes/stage_select_scene.hpp"
#include "tests/app/scenes/pad_socket.hpp"
#include "tests/app/scenes/title_running.hpp"
#include "tests/support/float_expectations.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace Key = Karst::Input::Key;
using Page = StageSelectScene::Page;

// Start and menu eyes differ only in y, so the intro is a straight descent of 23 units. From the
// menu to the close-up the eye moves 16 in x, 18.9 in y and 25.4 in z, which makes z the axis that
// sets the flight time.
const glm::vec3 kTitleStartEye{-2.5f, 22.5f, -42.65f};
const glm::vec3 kTitleMenuEye{-2.5f, -0.5f, -42.65f};
const glm::vec3 kTitleCloseUpEye{13.5f, 18.4f, -17.25f};
constexpr float kStampAtRest = 12.0f;

/// What the player holds for a few frames: keys, and the stick (centred unless given).
struct TitleHeld {
    // Field order matters to the tables: {{}, 20, 0, 1000} means no keys, 20 frames, stick x 0,
    // stick y 1000. Positive y pushes down, negative x pushes left.
    std::vector<int> keys;
    int frames = 1;
    int stickX = 0;
    int stickY = 0;
};

// One frame with nothing held. Placed between two presses it supplies the neutral frame the menu
// needs before it takes another direction or a confirm.
const TitleHeld kTitleIdle{{}, 1};

/// A row of the menu tables: what the player does once the menu answers, and what follows.
struct TitleMenuCase {
    // Becomes the last part of the test's name, so it must be unique within its table and use only
    // letters and digits.
    const char* name;
    std::vector<TitleHeld> inputs;
    Page page;
    // Index of the chosen item on the menu under test. On the main menu 0 starts and 1 exits; on
    // the close-up menu 0 goes back and 1 plays.
    std::int32_t selection;
    int quitRequests;
    bool stamping;
};

// GoogleTest finds this when it prints a parameter, so a failing row is reported by its name and
// not as raw bytes.
std::ostream& operator<<(std::ostream& out, const TitleMenuCase& row) {
    return out << row.name;
}

class TitleMenus : public TitleRunning, public ::testing::WithParamInterface<TitleMenuCase> {
protected:
    // Each entry is the complete input state and not a change to the previous one. A key named in
    // two entries running is released and held again with no frame in between, so no update of the
    // joypad falls in the gap.
    void Play(const std::vector<TitleHeld>& inputs) {
        for (const TitleHeld& held : inputs) {
            // Keys outside this list are not let go between steps. A row that uses a new key needs
            // it added here, or the key stays down for the rest of the test.
            for (int key : {Key::Up, Key::Down, Key::Left, Key::Right, Key::Space, Key::B}) {
                keys.Release(key);
            }
            for (int key : held.keys) {
                keys.Hold(key);
            }
            keys.SetStick(held.stickX, held.stickY);
            RunFrames(held.frames);
        }
    }
};

class MainMenuInputs : public TitleMenus {};

TEST_P(MainMenuInputs, LeadWhereThePlayerExpects) {
    // Waits until the menu answers, because presses made during the intro would not test the
    // table's row. The assertion stops the test here if that moment does not come.
    ASSERT_TRUE(ReachMainMenu());
    Play(GetParam().inputs);
    // The press that ends the game is answered once its sound has been heard: a frame later here.
    Play({kTitleIdle, kTitleIdle});
    EXPECT_EQ(Title()->page, GetParam().page);
    // With two items, Up from 0 wraps to 1 and so ends on the same item as Down. A push held for
    // 20 frames still counts once, so it also ends on 1.
    EXPECT_EQ(Title()->mainMenu.Selection(), GetParam().selection);
    EXPECT_EQ(mediator.quitRequests, GetParam().quitRequests);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Title, MainMenuInputs,
    ::testing::Values(
        //            what the player does                              inputs                                                       page            choice quits stamp
        TitleMenuCase{"SpaceOnStartOpensTheCloseUp",                    {{{Key::Space}}},                                            Page::CloseUp,  0,     0,    false},
        TitleMenuCase{"DownThenSpaceEndsTheGame",                       {{{Key::Down}}, kTitleIdle, {{Key::Space}}},                 Page::MainMenu, 1,     1,    false},
        TitleMenuCase{"UpWrapsToExit",                                  {{{Key::Up}}, kTitleIdle, {{Key::Space}}},                   Page::MainMenu, 1,     1,    false},
        TitleMenuCase{"HeldDownMovesOnce",                              {{{Key::Down}, 20}},                                         Page::MainMenu, 1,     0,    false},
        TitleMenuCase{"DownTwiceWithARelease",                          {{{Key::Down}}, kTitleIdle, {{Key::Down}}},                  Page::MainMenu, 0,     0,    false},
        TitleMenuCase{"StickHeldDownMovesOnce",                         {{{}, 20, 0, 1000}},                                         Page::MainMenu, 1,     0,    false},
        TitleMenuCase{"StickAt400IsNotAPush",                           {{{}, 5, 0, 400}},                                           Page::MainMenu, 0,     0,    false},
        TitleMenuCase{"StickAt401IsAPush",                              {{{}, 5, 0, 401}},                                           Page::MainMenu, 1,     0,    false},
        TitleMenuCase{"SidewaysDoesNotMoveTheUprightMenu",              {{{Key::Right}}, {{Key::Left}}},                             Page::MainMenu, 0,     0,    false},
        TitleMenuCase{"SpaceWhileDownIsHeldIsIgnored",                  {{{Key::Down}}, {{Key::Down, Key::Space}}},                  Page::MainMenu, 1,     0,    false},
        TitleMenuCase{"SpaceHeldPastTheDirectionsReleaseStaysIgnored",  {{{Key::Down}}, {{Key::Down, Key::Space}}, {{Key::Space}, 3}}, Page::MainMenu, 1,   0,    false},
        TitleMenuCase{"CancelDoesNothingHere",                          {{{Key::B}}},                                                Page::MainMenu, 0,     0,    false}),
    [](const ::testing::TestParamInfo<TitleMenuCase>& row) { return std::string(row.param.name); });
// clang-format on

class CloseUpMenuInputs : public TitleMenus {};

TEST_P(CloseUpMenuInputs, LeadWhereThePlayerExpects) {
    ASSERT_TRUE(ReachCloseUpMenu());
    Play(GetParam().inputs);
    EXPECT_EQ(Title()->page, GetParam().page);
    EXPECT_EQ(Title()->closeUpMenu.Selection(), GetParam().selection);
    // Tells a confirmed Play from a mere move: RightThenSpaceStamps and StickHeldLeftMovesOnce
    // both end on item 1 of the close-up page, but only the first sets the stamp going.
    EXPECT_EQ(Title()->stamp.animating, GetParam().stamping);
    EXPECT_EQ(mediator.quitRequests, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Title, CloseUpMenuInputs,
    ::testing::Values(
        //            what the player does               inputs                                                          page            choice quits stamp
        TitleMenuCase{"CancelGoesBack",                  {{{Key::B}}},                                                   Page::MainMenu, 0,     0,    false},
        TitleMenuCase{"SpaceOnBackGoesBack",             {{{Key::Space}}},                                               Page::MainMenu, 0,     0,    false},
        TitleMenuCase{"RightThenSpaceStamps",            {{{Key::Right}}, kTitleIdle, {{Key::Space}}},                   Page::CloseUp,  1,     0,    true},
        TitleMenuCase{"LeftWrapsToPlay",                 {{{Key::Left}}, kTitleIdle, {{Key::Space}}},                    Page::CloseUp,  1,     0,    true},
        TitleMenuCase{"SpaceWhileRightIsHeldIsIgnored",  {{{Key::Right}}, {{Key::Right, Key::Space}}, {{Key::Space}, 2}}, Page::CloseUp,  1,     0,    false},
        TitleMenuCase{"UpAndDownDoNotMoveTheLevelMenu",  {{{Key::Down}}, {{Key::Up}}},                                   Page::CloseUp,  0,     0,    false},
        TitleMenuCase{"StickHeldLeftMovesOnce",          {{{}, 20, -1000, 0}},                                           Page::CloseUp,  1,     0,    false},
        TitleMenuCase{"StickAtMinus400IsNotAPush",       {{{}, 5, -400, 0}},                                             Page::CloseUp,  0,     0,    false}),
    [](const ::testing::TestParamInfo<TitleMenuCase>& row) { return std::string(row.param.name); });
// clang-format on

TEST_F(TitleRunning, BeginsWithAFreshGameAndTheCameraHighAboveTheCity) {
    // The fixture has already started a title. It is ended first so that the state can be spoiled
    // between two titles, and the second one has to restore it in its own start.
    scenes.End();
    gameState.patientLife = 10.0f;
    gameState.stageNumber = kBossStageNumber;
    scenes.Start(new StageSelectScene(&mediator));
    EXPECT_EQ(gameState.patientLife, kFullPatientLife);
    EXPECT_EQ(gameState.stageNumber, kFirstStageNumber);
    EXPECT_EQ(Title()->page, Page::MainMenu);
    // No frame has run since Start, so the camera still stands exactly where the scene put it.
    EXPECT_EQ(camera.eye, kTitleStartEye);
    EXPECT_EQ(camera.lookAt, glm::vec3(-2.5f, 22.5f, 0.0f));
}

TEST_F(TitleRunning, TheCameraComesDownWhileTheLogoFadesInThenTheMainMenuFadesIn) {
    const int logoIn = RunUntil([this] { return Title()->logo.IsFadedIn(); });
    // 0.01 a frame.
    EXPECT_GE(logoIn, 99);
    EXPECT_LE(logoIn, 102);
    // At this point the logo has just finished and the menu has not begun, which shows that the
    // two fades follow each other.
    EXPECT_EQ(Title()->mainMenu.items[0].plate.alpha, 0.0f);
    // The logo takes about 100 frames of the descent's 154, so this wait adds only the remaining
    // 54 or so.
    const int landed = logoIn + RunUntil([this] { return !Title()->cameraMover.IsMoving(); });
    // 23 units down at 0.15 a frame: 154 frames, the last one shorter.
    EXPECT_GE(landed, 153);
    EXPECT_LE(landed, 156);
    EXPECT_EQ(camera.eye, kTitleMenuEye);
    EXPECT_EQ(camera.lookAt, glm::vec3(-2.5f, -0.5f, 0.0f));
    const int menuIn = landed + RunUntil([this] { return Title()->mainMenu.IsShown(); });
    // Two fades of about 100 frames back to back give about 200 in total. Had the menu waited for
    // the camera to land at 154, it would be shown only near frame 254.
    EXPECT_GE(menuIn, 2 * 99);
    EXPECT_LE(menuIn, 2 * 102);
    Frame();
    EXPECT_EQ(Title()->mainMenu.items[1].label.alpha, 1.0f);
}

TEST_F(TitleRunning, StartFadesTheLogoQuicklyAndFliesToTheCageWhereTheChartThenFadesIn) {
    ASSERT_TRUE(ReachMainMenu());
    Tap(Key::Space);
    // The logo leaves ten times faster than it came, at about 0.1 a frame, while the camera is
    // already on its way.
    const int logoOut = RunUntil([this] { return Title()->logo.alpha == 0.0f; });
    EXPECT_LE(logoOut, 11);
    // 25 full steps cover 25 of the 25.4 units and a 26th covers the last 0.4. The range leaves
    // room for the frame in which the press is handled.
    const int arrived = logoOut + RunUntil([this] { return !Title()->cameraMover.IsMoving(); });
    // The flight's longest axis, z, covers 25.4 at 1 a frame.
    EXPECT_GE(arrived, 25);
    EXPECT_LE(arrived, 28);
    EXPECT_EQ(camera.eye, kTitleCloseUpEye);
    // The chart is still invisible on arrival, so its hundred frames are counted from here and not
    // from the press.
    EXPECT_EQ(Title()->chart.alpha, 0.0f);
    const int chartIn = RunUntil([this] { return Title()->chart.IsFadedIn(); });
    EXPECT_GE(chartIn, 99);
    EXPECT_LE(chartIn, 102);
    EXPECT_TRUE(Title()->closeUpMenu.IsShown());
}

TEST_F(TitleRunning, ConfirmingPlayStampsTheChartAndALittleLaterANewGameLoadsFromTheFirstStage) {
    ASSERT_TRUE(ReachCloseUpMenu());
    Tap(Key::Right);
    // A neutral frame between the direction and the confirm. Tap releases its key only after its
    // frame has run, so without this the confirm would come in the first frame without a direction
    // and be ignored.
    Frame();
    Tap(Key::Space);
    const int landed = RunUntil([this] { return Title()->stamp.HasLanded(); });
    // From 12 times its size down to its own at 0.45 a frame.
    EXPECT_GE(landed, 24);
    EXPECT_LE(landed, 26);
    // Exact equality shows that the last step is cut short: 25 full steps of 0.45 from 12 would
    // end at 0.75.
    EXPECT_EQ(Title()->stamp.sprite.scale, glm::vec3(1.0f));
    EXPECT_EQ(Title()->stamp.sprite.alpha, 1.0f);
    // Nothing the player does now holds the game back.
    keys.Hold(Key::B);
    // Title() turns null when the current scene is no longer a title. The lambda must look it up
    // each time, since a pointer kept from before would outlive its scene.
    const int loading = RunUntil([this] { return Title() == nullptr; });
    EXPECT_GE(loading, 29);
    EXPECT_LE(loading, 32);
    // Title() is also null when no scene runs at all, so this has to hold before the name is read.
    ASSERT_NE(scenes.Current(), nullptr);
    EXPECT_STREQ(scenes.Current()->Name(), "LoadScene");
    EXPECT_EQ(gameState.stageNumber, kFirstStageNumber);
}

TEST_F(TitleRunning, CancellingWhileTheStampFallsLiftsItSoTheNextCloseUpWaitsForThePlayer) {
    ASSERT_TRUE(ReachCloseUpMenu());
    Tap(Key::Right);
    Frame();
    Tap(Key::Space);
    // Breaks the fall off less than half-way: after ten or eleven steps of 0.45 the scale is still
    // above 7, while landing takes about 25.
    RunFrames(10);
    Tap(Key::B);
    EXPECT_EQ(Title()->page, Page::MainMenu);
    EXPECT_EQ(Title()->stamp.alpha, 0.0f);
    EXPECT_EQ(Title()->stamp.scale, kStampAtRest);

    ASSERT_TRUE(ReachCloseUpMenu());
    // Longer than a landing of about 25 frames plus the 30 or so before loading begins. A stamp
    // still falling from the first visit would have left the title by now.
    RunFrames(60);
    ASSERT_NE(Title(), nullptr);
    EXPECT_FALSE(Title()->stamp.HasLanded());
    EXPECT_FALSE(Title()->leaving);
}

TEST_F(TitleRunning, CancellingDuringTheFlightBringsTheCameraBackToTheMainMenuOnceItArrives) {
    ASSERT_TRUE(ReachMainMenu());
    Tap(Key::Space);
    // Five frames into a flight of about 26, so the camera is still on its way out when the cancel
    // arrives.
    RunFrames(5);
    Tap(Key::B);
    EXPECT_EQ(Title()->page, Page::MainMenu);
    // The page changes at once, but the camera mover refuses a new flight while one runs, so the
    // way back starts only after the outward flight has ended. Both conditions are needed: at the
    // right place, and at rest.
    const int back =
        RunUntil([this] { return camera.eye == kTitleMenuEye && !Title()->cameraMover.IsMoving(); });
    EXPECT_GT(back, 0);
    EXPECT_TRUE(ReachMainMenu());
}

TEST_F(TitleRunning, TheTickIsDrawnStrokeByStrokeOnlyOnceItsMenuShows) {
    // Counts the strokes that can be seen, taking any alpha above zero as drawn. It works on both
    // menus.
    const auto strokesOf = [](const TitleMenu& menu) {
        int shown = 0;
        for (const auto& stroke : menu.check.strokes) {
            shown += stroke.alpha > 0.0f ? 1 : 0;
        }
        return shown;
    };
    RunUntil([this] { return Title()->mainMenu.IsShown(); });
    // The count is read before each frame: one stroke is there as soon as the menu is shown, and
    // each frame adds one more.
    for (int stroke = 1; stroke <= CheckMark::kStrokeCount; ++stroke) {
        EXPECT_EQ(strokesOf(Title()->mainMenu), stroke);
        Frame();
    }
    // The loop ran one frame beyond the last stroke, so this also checks that the full tick stays.
    EXPECT_EQ(strokesOf(Title()->mainMenu), CheckMark::kStrokeCount);
    EXPECT_EQ(Title()->mainMenu.check.strokes[0].Position(), glm::vec3(614.0f, 615.0f, 0.0f));
    // The close-up's tick never shows over the main menu.
    EXPECT_EQ(strokesOf(Title()->closeUpMenu), 0);

    Tap(Key::Down);
    // Moving the choice starts the tick again from its first stroke within the same frame, 70
    // pixels lower beside the second item.
    EXPECT_EQ(strokesOf(Title()->mainMenu), 1);
    EXPECT_EQ(Title()->mainMenu.check.strokes[0].Position(), glm::vec3(614.0f, 685.0f, 0.0f));
}

TEST_F(TitleRunning, TheChosenWordWobblesAndTheOtherStandsStill) {
    ASSERT_TRUE(ReachMainMenu());
    // Both extremes start from the resting scale of 1, so a word that did not wobble would fail
    // both checks below.
    float widest = 1.0f;
    float narrowest = 1.0f;
    for (int frame = 0; frame < 24; ++frame) {
        Frame();
        widest = std::max(widest, Title()->mainMenu.items[0].label.scale.x);
        narrowest = std::min(narrowest, Title()->mainMenu.items[0].label.scale.x);
        EXPECT_EQ(Title()->mainMenu.items[1].label.scale, glm::vec3(1.0f));
    }
    EXPECT_NEAR(widest, 1.024f, kTolerance);
    EXPECT_NEAR(narrowest, 0.976f, kTolerance);
    Tap(Key::Down);
    // The word that loses the choice returns to exactly 1 in that frame, wherever in its wobble it
    // was.
    EXPECT_EQ(Title()->mainMenu.items[0].label.scale, glm::vec3(1.0f));
}

TEST_F(TitleRunning, ComingBackToTheTitleBuildsItAfreshWithNewSwayLimits) {
    RunFrames(200);
    std::vector<float> firstLimits;
    for (const auto& cage : Title()->cageSet.cages) {
        // The limits are copied out by value because the change of scene below deletes these
        // cages.
        firstLimits.push_back(cage.swayLimit);
    }
    mediator.ChangeScene(new StageSelectScene(&mediator));
    EXPECT_EQ(Title()->page, Page::MainMenu);
    EXPECT_EQ(camera.eye, kTitleStartEye);
    std::vector<float> secondLimits;
    for (const auto& cage : Title()->cageSet.cages) {
        secondLimits.push_back(cage.swayLimit);
    }
    EXPECT_NE(firstLimits, secondLimits);
}

TEST_F(TitleRunning, ExitAsksOnceToEndTheGameAndTakesNoFurtherPresses) {
    ASSERT_TRUE(ReachMainMenu());
    Tap(Key::Down);
    Frame();
    Tap(Key::Space);
    // Gives the quit request time to be made before more input follows, so that a second one would
    // show up in the count.
    RunFrames(20);
    // A push well past the threshold of 400, followed by a neutral frame's worth of stick, so the
    // later Space is one the menu would normally accept.
    keys.SetStick(0, -1000);
    RunFrames(2);
    keys.SetStick(0, 0);
    Tap(Key::Space);
    RunFrames(5);
    EXPECT_EQ(mediator.quitRequests, 1);
    EXPECT_EQ(Title()->page, Page::MainMenu);
}

// The title with a sound device that plays into nothing.
class TitleWithSound : public TitleRunning {
protected:
    TitleWithSound() : TitleRunning(SoundOutput::Device) {}
    void SetUp() override {
        // Skips before the title is started. The sound manager was already built in the
        // constructor, so it can be asked here.
        if (sound.IsSilent()) {
            GTEST_SKIP() << "no sound device";
        }
        TitleRunning::SetUp();
    }
};

TEST_F(TitleWithSound, TheTitleMusicLoopsUntilTheTitleEnds) {
    const auto music = sound.FindPlaying("BGM_TitleAndMenu");
    ASSERT_TRUE(music.has_value());
    EXPECT_TRUE(music->loop);
    scenes.End();
    EXPECT_FALSE(sound.IsPlaying("BGM_TitleAndMenu"));
}

TEST_F(TitleWithSound, TheGameEndsOnlyOnceTheExitSoundHasBeenHeard) {
    ASSERT_TRUE(ReachMainMenu());
    Tap(Key::Down);
    Frame();
    Tap(Key::Space);
    ASSERT_TRUE(sound.IsPlaying("SE_UI_Select"));
    Frame();
    EXPECT_EQ(mediator.quitRequests, 0);
    // The sound plays in real time and not by frames, so the loop sleeps between frames. The
    // deadline turns a sound that does not end into a failure instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mediator.quitRequests == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Frame();
    }
    EXPECT_EQ(mediator.quitRequests, 1);
    EXPECT_FALSE(sound.IsPlaying("SE_UI_Select"));
}

// The title with a pad in the socket beside the keyboard.
class TitleWithAPad : public WithPadSocket<TitleRunning> {};

// The three spans add up to 90 frames. The pad is pulled out at frame 60, while the logo is still
// fading in and long before the menu shows at about 200.
constexpr int kTitleFramesBeforeHolding = 30;
constexpr int kTitleFramesHeld = 30;
constexpr int kTitleFramesWithoutThePad = 30;

class PullingThePadOutDuringTheTitle : public TitleWithAPad, public ::testing::WithParamInterface<PadHold> {};

TEST_P(PullingThePadOutDuringTheTitle, LeavesTheMenuAnsweringTheKeyboardWithNothingHeld) {
    VirtualPad* pad = socket.PlugIn();
    ASSERT_NE(pad, nullptr);
    RunFrames(kTitleFramesBeforeHolding);
    GetParam().On(*pad);
    RunFrames(kTitleFramesHeld);
    socket.Unplug();
    RunFrames(kTitleFramesWithoutThePad);
    ASSERT_NE(Title(), nullptr);
    EXPECT_EQ(mediator.quitRequests, 0);
    EXPECT_EQ(socket.endingMessages, 0);

    ASSERT_TRUE(ReachMainMenu()) << "a direction still held would keep the menu from answering";
    EXPECT_EQ(Title()->mainMenu.Selection(), 0);
    // A direction counts again, and a press at all, only after a frame with none held.
    Tap(Key::Down);
    Frame();
    EXPECT_EQ(Title()->mainMenu.Selection(), 1);
    Tap(Key::Up);
    Frame();
    EXPECT_EQ(Title()->mainMenu.Selection(), 0);
    Tap(Key::Space);
    EXPECT_EQ(Title()->page, Page::CloseUp) << "a confirm button still held would swallow the key's press";
    EXPECT_EQ(mediator.quitRequests, 0);
}

// What the pad holds as it is pulled out while the title opens, before its menu answers.
INSTANTIATE_TEST_SUITE_P(
    Title, PullingThePadOutDuringTheTitle,
    ::testing::Values(PadHold{"Nothing"}, PadHold{"Confirm", SDL_CONTROLLER_BUTTON_A},
                      PadHold{"Cancel", SDL_CONTROLLER_BUTTON_B},
                      PadHold{"Start", SDL_CONTROLLER_BUTTON_START},
                      PadHold{"StickDown", SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MAX},
                      PadHold{"DpadUp", SDL_CONTROLLER_BUTTON_DPAD_UP}),
    [](const ::testing::TestParamInfo<PadHold>& row) { return std::string(row.param.name); });

TEST_F(TitleWithAPad, APadPutBackInOnTheMainMenuMovesTheChoiceAndConfirmsIt) {
    VirtualPad* pad = socket.PlugIn();
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(ReachMainMenu());
    pad->Tilt(SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MAX);
    RunFrames(5);
    ASSERT_EQ(Title()->mainMenu.Selection(), 1) << "the pad steers the menu";

    socket.Unplug(); // with the stick still pushed
    RunFrames(kTitleFramesWithoutThePad);
    ASSERT_NE(Title(), nullptr);
    EXPECT_EQ(Title()->page, Page::MainMenu);
    // Losing the pad with its stick pushed neither moves the choice nor resets it.
    EXPECT_EQ(Title()->mainMenu.Selection(), 1);

    pad = socket.PlugIn();
    ASSERT_NE(pad, nullptr);
    // A neutral frame with the new pad, so that its first direction counts as a fresh push.
    Frame();
    pad->Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    RunFrames(3);
    pad->Press(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    // The direction has to be seen released for a frame before the confirm button is taken.
    Frame();
    EXPECT_EQ(Title()->mainMenu.Selection(), 0) << "the new pad moves the choice once";
    pad->Press(SDL_CONTROLLER_BUTTON_A);
    Frame();
    EXPECT_EQ(Title()->page, Page::CloseUp);
    EXPECT_EQ(mediator.quitRequests, 0);
    EXPECT_EQ(socket.endingMessages, 0);
}

} // namespace
