/*
 * Drives a JoypadManager with fake devices and checks how keys and controller buttons become held
 * buttons, single triggers and a horizontal axis. A test changes the devices, calls Update to have
 * the manager read them, and then asks its questions; without that call a change goes unseen.
 * Trigger does more than answer: it sets or clears a latch for its button, so the number and order
 * of calls to it matter. The last test covers the process-wide instance and needs every earlier
 * manager to be gone.
 */
#include "engine/input/joypad_manager.hpp"
#include "engine/platform/key_codes.hpp"
#include "fake_input_devices.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

namespace Key = Karst::Input::Key;
using Karst::DirectX::Input::JoypadManager;

// Each test starts with no key held, no controller attached and all latches clear.
class JoypadManagerTest : public ::testing::Test {
protected:
    // Declared before the manager, which is built on it and goes on reading it at each Update, so
    // it must also outlive the manager.
    FakeInputDevices devices;
    JoypadManager joypad{devices};
};

TEST_F(JoypadManagerTest, HoldingSpaceForSeveralFramesJumpsOnceAndPressingAgainJumpsAgain) {
    std::vector<bool> triggers;
    // One game frame: read the devices, then test the button exactly once.
    const auto frame = [&] {
        joypad.Update();
        triggers.push_back(joypad.Trigger(JoypadManager::kJumpButton));
    };
    devices.Hold(Key::Space);
    for (int i = 0; i < 4; ++i) {
        frame();
    }
    devices.Release(Key::Space);
    // This frame must test the button too, since it is Trigger, finding the button up, that clears
    // the latch for the next press.
    frame();
    devices.Hold(Key::Space);
    frame();
    frame();
    // Four frames held give one true, the released frame gives false, and the new press gives true
    // once more.
    EXPECT_EQ(triggers, (std::vector<bool>{true, false, false, false, false, true, false}));
}

TEST_F(JoypadManagerTest, CallersTestingTheSameButtonShareOneLatch) {
    devices.Hold(Key::B);
    joypad.Update();
    EXPECT_TRUE(joypad.Trigger(JoypadManager::kHoldButton));
    EXPECT_FALSE(joypad.Trigger(JoypadManager::kHoldButton)) << "a second caller in the same frame";
    // Asking for the latch only reads it; it stays at 1 for as long as no test finds the button
    // up.
    EXPECT_EQ(joypad.Latch(JoypadManager::kHoldButton), 1);
}

TEST_F(JoypadManagerTest, ReleaseSeenByNoTestLeavesTheLatchSetSoTheNextPressDoesNotTrigger) {
    devices.Hold(Key::Space);
    joypad.Update();
    ASSERT_TRUE(joypad.Trigger(JoypadManager::kJumpButton));
    devices.Release(Key::Space);
    joypad.Update(); // no state tested the button in this frame
    devices.Hold(Key::Space);
    joypad.Update();
    // Update alone never clears a latch. The one set by the first press is still there, so this
    // press looks like the same one held on.
    EXPECT_FALSE(joypad.Trigger(JoypadManager::kJumpButton));
}

TEST_F(JoypadManagerTest, EachButtonHasItsOwnLatch) {
    devices.Hold(Key::Space);
    devices.Hold(Key::B);
    joypad.Update();
    EXPECT_TRUE(joypad.Trigger(JoypadManager::kJumpButton));
    EXPECT_TRUE(joypad.Trigger(JoypadManager::kHoldButton));
}

TEST_F(JoypadManagerTest, ControllerButtonTriggersLikeItsKey) {
    devices.HoldButton(0);
    joypad.Update();
    EXPECT_TRUE(joypad.Trigger(0));
    EXPECT_FALSE(joypad.Trigger(0));
    devices.ReleaseButton(0);
    joypad.Update();
    // Has to come before the look at the latch below, because this call is what sets it back to 0.
    EXPECT_FALSE(joypad.Trigger(0));
    EXPECT_EQ(joypad.Latch(0), 0);
}

TEST_F(JoypadManagerTest, EachButtonAnswersToItsDefaultKey) {
    // Six buttons share Z, so holding it presses all of them at once.
    const int expectedKeys[JoypadManager::kButtonCount] = {
        Key::Space, Key::B, Key::Z, Key::S, Key::Z, Key::X, Key::W, Key::Q, Key::Z, Key::Z, Key::Z, Key::Z};
    for (int n = 0; n < JoypadManager::kButtonCount; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(joypad.Binding(n), expectedKeys[n]);
        // Lets go of the previous button's key, so that only the key under test can press the
        // button.
        devices.keys = {};
        devices.Hold(expectedKeys[n]);
        joypad.Update();
        EXPECT_TRUE(joypad.IsButtonDown(n));
    }
}

TEST_F(JoypadManagerTest, ControllerButtonIsDownOnlyWhileItsHighBitIsSet) {
    // Attaches a controller first, as the lines below reach into it directly.
    devices.PlugIn();
    devices.controller->rgbButtons[3] = 0x80;
    // Every bit but the high one is set, which still counts as up.
    devices.controller->rgbButtons[5] = 0x7F;
    joypad.Update();
    EXPECT_TRUE(joypad.IsButtonDown(3));
    EXPECT_FALSE(joypad.IsButtonDown(5));
    EXPECT_FALSE(joypad.IsButtonDown(4));
}

TEST_F(JoypadManagerTest, AnyButtonMeansButtonZeroOneThreeFiveOrSeven) {
    for (int n = 0; n < JoypadManager::kButtonCount; ++n) {
        SCOPED_TRACE(n);
        // Drops the previous round's controller; HoldButton then attaches a fresh one with only
        // button n down.
        devices.Unplug();
        devices.HoldButton(n);
        joypad.Update();
        const bool counts = n == 0 || n == 1 || n == 3 || n == 5 || n == 7;
        EXPECT_EQ(joypad.AnyButtonDown(), counts);
    }
}

TEST_F(JoypadManagerTest, AnyButtonAnswersToSpaceBSXAndQButNotZOrW) {
    const struct {
        int key;
        bool counts;
    } cases[] = {{Key::Space, true}, {Key::B, true},  {Key::S, true},  {Key::X, true},
                 {Key::Q, true},     {Key::Z, false}, {Key::W, false}, {Key::Return, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        devices.keys = {};
        devices.Hold(c.key);
        joypad.Update();
        EXPECT_EQ(joypad.AnyButtonDown(), c.counts);
    }
}

TEST_F(JoypadManagerTest, HorizontalAxisPrefersLeftKeyThenRightKeyThenStick) {
    const struct {
        bool left;
        bool right;
        int stickX;
        // A key gives a fixed 500 to its side whatever the stick says, and Left beats Right when
        // both are held. The stick's own value is passed on unchanged only when neither key is
        // down.
        int expected;
    } cases[] = {
        {true, true, 700, -500},    {true, false, 700, -500},   {false, true, -700, 500},
        {false, false, -300, -300}, {false, false, 1000, 1000}, {false, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << c.right << ' ' << c.stickX);
        devices.keys = {};
        if (c.left) {
            devices.Hold(Key::Left);
        }
        if (c.right) {
            devices.Hold(Key::Right);
        }
        devices.SetStick(c.stickX, 0);
        joypad.Update();
        EXPECT_EQ(joypad.HorizontalAxis(), c.expected);
    }
}

TEST_F(JoypadManagerTest, OutOfRangeButtonsAndKeysReadAsUpAndNeverTrigger) {
    // With everything held down, a false below can only come from the range check and not from an
    // idle button.
    devices.keys.fill(Karst::Input::kDownBit);
    devices.PlugIn();
    devices.controller->rgbButtons.fill(Karst::Input::kDownBit);
    joypad.Update();
    // The button count itself is the first number past the end.
    for (const int n : {-1, JoypadManager::kButtonCount, 127, 100000}) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(joypad.IsButtonDown(n));
        EXPECT_FALSE(joypad.Trigger(n));
        EXPECT_EQ(joypad.Latch(n), 0);
        EXPECT_EQ(joypad.Binding(n), -1);
    }
    EXPECT_FALSE(joypad.IsKeyDown(-1));
    EXPECT_FALSE(joypad.IsKeyDown(256));
    // 255 is the last valid key code, so the limit must not cut it off.
    EXPECT_TRUE(joypad.IsKeyDown(255));
}

TEST_F(JoypadManagerTest, UnpluggedControllerLeavesNoButtonHeldAndTheSticksCentred) {
    devices.HoldButton(0);
    devices.SetStick(-800, 900);
    joypad.Update();
    // Makes sure the button was really read as held, or its release below would prove nothing.
    ASSERT_TRUE(joypad.IsButtonDown(0));
    ASSERT_TRUE(joypad.IsControllerAttached());

    devices.Unplug();
    // A controller that can no longer be read must be cleared, not left at its last state, or the
    // player would go on running to the left.
    joypad.Update();
    EXPECT_FALSE(joypad.IsControllerAttached());
    EXPECT_FALSE(joypad.IsButtonDown(0));
    EXPECT_FALSE(joypad.Trigger(0));
    EXPECT_EQ(joypad.StickX(), 0);
    EXPECT_EQ(joypad.StickY(), 0);
    EXPECT_EQ(joypad.HorizontalAxis(), 0);
}

TEST_F(JoypadManagerTest, WithoutControllerTheKeyboardAloneMovesJumpsAndPicksUp) {
    devices.Hold(Key::Left);
    devices.Hold(Key::Up);
    devices.Hold(Key::Space);
    devices.Hold(Key::B);
    joypad.Update();
    EXPECT_FALSE(joypad.IsControllerAttached());
    EXPECT_TRUE(joypad.IsKeyDown(Key::Left));
    EXPECT_TRUE(joypad.IsKeyDown(Key::Up));
    EXPECT_FALSE(joypad.IsKeyDown(Key::Down));
    // The Left key's fixed value, with no stick to read.
    EXPECT_EQ(joypad.HorizontalAxis(), -500);
    EXPECT_TRUE(joypad.Trigger(JoypadManager::kJumpButton));
    EXPECT_TRUE(joypad.Trigger(JoypadManager::kHoldButton));
}

TEST_F(JoypadManagerTest, ReleasedKeysReadUpInTheNextFrame) {
    devices.Hold(Key::F3);
    joypad.Update();
    ASSERT_TRUE(joypad.IsKeyDown(Key::F3));
    devices.Release(Key::F3);
    joypad.Update();
    // Keys have no latch: the answer is simply what the latest Update read.
    EXPECT_FALSE(joypad.IsKeyDown(Key::F3));
}

TEST(JoypadManagerInstance, TheFirstLiveManagerIsTheProcessWideOneUntilItIsDeleted) {
    FakeInputDevices devices;
    // Fails if any manager from an earlier test is still alive.
    ASSERT_EQ(JoypadManager::Instance(), nullptr);
    {
        JoypadManager first(devices);
        // Must not take the place of the first. It is destroyed before the first one at the end of
        // the block, after which no instance may remain.
        JoypadManager second(devices);
        EXPECT_EQ(JoypadManager::Instance(), &first);
    }
    EXPECT_EQ(JoypadManager::Instance(), nullptr);
}

} // namespace
