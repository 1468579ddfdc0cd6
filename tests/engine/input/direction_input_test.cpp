/*
 * Sets arrow keys and the stick on fake devices, lets a JoypadManager read them once, and checks
 * what the direction helpers say about left, right and horizontal input. One parameterised test
 * runs each row of the table on fresh devices.
 */
#include "engine/input/direction_input.hpp"
#include "engine/input/joypad_manager.hpp"
#include "engine/platform/key_codes.hpp"
#include "fake_input_devices.hpp"

#include <gtest/gtest.h>

namespace {

namespace Key = Karst::Input::Key;
using namespace Karst::DirectX::Input;

// The first three fields are the input, the last three the expected answers. No row expects both
// sides held, and horizontal is true exactly when one of them is.
struct DirectionCase {
    bool leftKey;
    bool rightKey;
    int stickX;
    bool leftHeld;
    bool rightHeld;
    bool horizontal;
};

class DirectionInputTest : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(DirectionInputTest, ArrowKeysAndStickGiveTheHeldDirection) {
    const DirectionCase& c = GetParam();
    FakeInputDevices devices;
    if (c.leftKey) {
        devices.Hold(Key::Left);
    }
    if (c.rightKey) {
        devices.Hold(Key::Right);
    }
    // Also attaches the controller, so the rows with the stick at 0 test a centred stick and not a
    // missing one.
    devices.SetStick(c.stickX, 0);
    JoypadManager joypad(devices);
    // The helpers answer from what this call read, so the input has to be set before it.
    joypad.Update();
    EXPECT_EQ(IsLeftHeld(joypad), c.leftHeld);
    EXPECT_EQ(IsRightHeld(joypad), c.rightHeld);
    EXPECT_EQ(IsHorizontalInputPresent(joypad), c.horizontal);
}

// The threshold itself does not count: 400 is still at rest and 401 is held.
INSTANTIATE_TEST_SUITE_P(Cases, DirectionInputTest,
                         ::testing::Values(
                             // Stick alone: it counts only beyond 400 either way.
                             DirectionCase{false, false, 0, false, false, false},
                             DirectionCase{false, false, -399, false, false, false},
                             DirectionCase{false, false, -400, false, false, false},
                             DirectionCase{false, false, -401, true, false, true},
                             DirectionCase{false, false, 400, false, false, false},
                             DirectionCase{false, false, 401, false, true, true},
                             DirectionCase{false, false, -1000, true, false, true},
                             // Keys alone, and both keys: Left wins.
                             DirectionCase{true, false, 0, true, false, true},
                             DirectionCase{false, true, 0, false, true, true},
                             DirectionCase{true, true, 0, true, false, true},
                             // Keys against the stick: the Right key overrides a stick pushed left, the Left
                             // key overrides a stick pushed right.
                             DirectionCase{false, true, -800, false, true, true},
                             DirectionCase{true, false, 800, true, false, true}));

} // namespace
