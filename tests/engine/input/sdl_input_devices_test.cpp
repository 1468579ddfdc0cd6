/*
 * Drives SdlInputDevices with virtual pads and checks the JoyState it produces. A change made on a
 * pad travels through SDL's event queue, so the tests call PumpEvents between changing a pad and
 * reading it, except where a stale queue is the point. Two tests put a JoypadManager on top to see
 * that an unplugged pad leaves no button or stick held in the game.
 */
#include "engine/input/joypad_manager.hpp"
#include "engine/platform/sdl_input_devices.hpp"
#include "tests/support/virtual_pad.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using Karst::Input::JoyState;
using Karst::Input::kDownBit;
using Karst::Platform::SdlInputDevices;

class SdlInputDevicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A real controller could be opened in place of the virtual pad, and its live state would
        // make the expected values meaningless. Skipping here also keeps the test body from
        // running.
        if (SDL_NumJoysticks() > 0) {
            GTEST_SKIP() << "a real controller is attached";
        }
    }

    // What the game's event pump does every loop pass.
    void PumpEvents() {
        SDL_Event event;
        // Polling also makes SDL refresh its joysticks, so this loop both delivers plug and unplug
        // events and brings button and axis values up to date.
        while (SDL_PollEvent(&event) != 0) {
            devices.HandleEvent(event);
        }
    }

    JoyState ReadPad() {
        JoyState state;
        // This check does not stop the test: after a failed read the caller still gets a state and
        // goes on comparing it.
        EXPECT_TRUE(devices.ReadController(state));
        return state;
    }

    SdlInputDevices devices;
};

TEST_F(SdlInputDevicesTest, NoControllerMeansNothingToRead) {
    JoyState state;
    // A value that no read would leave by chance, so a state cleared on failure would be noticed.
    state.lX = 123;
    EXPECT_FALSE(devices.HasController());
    EXPECT_FALSE(devices.ReadController(state));
    EXPECT_EQ(state.lX, 123) << "left untouched";
}

TEST_F(SdlInputDevicesTest, ControllerPluggedInWhileRunningIsReadInTheClassicPadButtonOrder) {
    VirtualPad pad;
    ASSERT_TRUE(pad.IsReady());
    // The pad was attached after devices was constructed, so it is the added event delivered here
    // that gets it opened.
    PumpEvents();
    ASSERT_TRUE(devices.HasController());

    pad.Press(SDL_CONTROLLER_BUTTON_B);
    pad.Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    pad.Press(SDL_CONTROLLER_BUTTON_START);
    PumpEvents();
    // SDL numbers the right shoulder 10 and Start 6, while JoyState has them at 5 and 7. Copying
    // SDL's button numbers straight across would therefore fail these checks.
    const JoyState state = ReadPad();
    EXPECT_EQ(state.rgbButtons[0], 0) << "A";
    EXPECT_EQ(state.rgbButtons[1], kDownBit) << "B";
    EXPECT_EQ(state.rgbButtons[4], 0) << "left shoulder";
    EXPECT_EQ(state.rgbButtons[5], kDownBit) << "right shoulder";
    EXPECT_EQ(state.rgbButtons[6], 0) << "Back";
    EXPECT_EQ(state.rgbButtons[7], kDownBit) << "Start, one of the menus' any-button set";
    EXPECT_EQ(state.rgbButtons[15], 0) << "nothing beyond the pad's buttons";
}

TEST_F(SdlInputDevicesTest, ControllerAttachedBeforeStartIsOpenedAtOnce) {
    VirtualPad pad;
    ASSERT_TRUE(pad.IsReady());
    // No event is pumped into this object, so its constructor has to find the pad that is already
    // there.
    SdlInputDevices late;
    EXPECT_TRUE(late.HasController());
}

TEST_F(SdlInputDevicesTest, AxesAreScaledToPlusMinusThousand) {
    VirtualPad pad;
    ASSERT_TRUE(pad.IsReady());
    PumpEvents();
    // Scaling is raw * 1000 / 32767 with the fraction dropped: 13107 gives 400.006 and so 400,
    // 13140 gives 401.01 and so 401, and -32768 gives -1000.03 and so -1000. Dividing by 32768
    // instead would turn 13107 into 399 and 32767 into 999.
    const struct {
        Sint16 raw;
        std::int32_t scaled;
    } cases[] = {{0, 0},       {-32768, -1000}, {32767, 1000}, {13107, 400},
                 {13140, 401}, {-13140, -401},  {-13107, -400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        pad.Tilt(SDL_CONTROLLER_AXIS_LEFTX, c.raw);
        pad.Tilt(SDL_CONTROLLER_AXIS_LEFTY, c.raw);
        pad.Tilt(SDL_CONTROLLER_AXIS_RIGHTX, c.raw);
        pad.Tilt(SDL_CONTROLLER_AXIS_RIGHTY, c.raw);
        PumpEvents();
        const JoyState state = ReadPad();
        EXPECT_EQ(state.lX, c.scaled);
        EXPECT_EQ(state.lY, c.scaled);
        EXPECT_EQ(state.lRx, c.scaled);
        EXPECT_EQ(state.lRy, c.scaled);
    }
    // A trigger reads from 0 (released) to 1000 (pulled fully).
    pad.Tilt(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    // A raw trigger axis rests at the bottom of its range, not at zero, so -32768 is the released
    // position and has to read 0 and not -1000.
    pad.Tilt(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    PumpEvents();
    const JoyState state = ReadPad();
    EXPECT_EQ(state.lZ, 1000);
    EXPECT_EQ(state.lRz, 0);
}

TEST_F(SdlInputDevicesTest, DpadMovesLikeAFullyPushedStick) {
    VirtualPad pad;
    ASSERT_TRUE(pad.IsReady());
    PumpEvents();
    pad.Tilt(SDL_CONTROLLER_AXIS_LEFTX, 5000);
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    PumpEvents();
    JoyState state = ReadPad();
    // The D-pad replaces the stick's tilt and is not added to it: the stick alone reads 152, and a
    // sum would give -848.
    EXPECT_EQ(state.lX, -1000);
    EXPECT_EQ(state.lY, -1000) << "negative y is up";

    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    PumpEvents();
    state = ReadPad();
    EXPECT_EQ(state.lX, 1000);
    EXPECT_EQ(state.lY, 1000);

    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    PumpEvents();
    // 5000 * 1000 / 32767 is 152.59, which is cut to 152. The tilt set at the start was never
    // changed, it was just hidden while the D-pad was held.
    EXPECT_EQ(ReadPad().lX, 152) << "the stick again";
}

TEST_F(SdlInputDevicesTest, UnpluggedControllerIsReplacedByTheNextAttachedOne) {
    VirtualPad first;
    VirtualPad second;
    ASSERT_TRUE(first.IsReady() && second.IsReady());
    PumpEvents();
    // Different buttons on the two pads let the button index tell which pad a reading came from.
    first.Press(SDL_CONTROLLER_BUTTON_A);
    second.Press(SDL_CONTROLLER_BUTTON_B);
    PumpEvents();
    ASSERT_EQ(ReadPad().rgbButtons[0], kDownBit) << "the first pad is the one read";

    first.Unplug();
    PumpEvents();
    ASSERT_TRUE(devices.HasController());
    // B was pressed before the switch and still shows, so the newly opened pad is read with its
    // present state and needs no fresh press.
    const JoyState state = ReadPad();
    EXPECT_EQ(state.rgbButtons[0], 0);
    EXPECT_EQ(state.rgbButtons[1], kDownBit);
}

TEST_F(SdlInputDevicesTest, UnpluggingTheOnlyControllerReleasesEverythingInTheGame) {
    VirtualPad pad;
    ASSERT_TRUE(pad.IsReady());
    PumpEvents();
    Karst::DirectX::Input::JoypadManager joypad(devices);
    pad.Press(SDL_CONTROLLER_BUTTON_A);
    pad.Tilt(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    PumpEvents();
    joypad.Update();
    ASSERT_TRUE(joypad.IsButtonDown(0));

    pad.Unplug();
    // No removal event has reached devices yet, so the read itself has to notice that the pad is
    // gone. Otherwise button A and the tilt would stay held for this update.
    joypad.Update(); // before the event pump has heard of it
    EXPECT_FALSE(joypad.IsButtonDown(0));
    EXPECT_EQ(joypad.StickX(), 0);
    PumpEvents();
    EXPECT_FALSE(devices.HasController());
}

TEST_F(SdlInputDevicesTest, APadPulledOutAndPutBackInPlayKeepsWorking) {
    Karst::DirectX::Input::JoypadManager joypad(devices);
    auto pad = std::make_unique<VirtualPad>();
    ASSERT_TRUE(pad->IsReady());
    PumpEvents();
    pad->Press(SDL_CONTROLLER_BUTTON_A);
    PumpEvents();
    joypad.Update();
    ASSERT_TRUE(joypad.IsButtonDown(0));

    pad.reset(); // pulled out
    PumpEvents();
    joypad.Update();
    EXPECT_FALSE(devices.HasController());
    EXPECT_FALSE(joypad.IsButtonDown(0));

    pad = std::make_unique<VirtualPad>(); // put back: a new device to SDL
    ASSERT_TRUE(pad->IsReady());
    PumpEvents();
    ASSERT_TRUE(devices.HasController());
    joypad.Update();
    EXPECT_FALSE(joypad.IsButtonDown(0)) << "nothing held from before it was pulled out";
    pad->Press(SDL_CONTROLLER_BUTTON_B);
    pad->Tilt(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    PumpEvents();
    joypad.Update();
    EXPECT_TRUE(joypad.IsButtonDown(1));
    EXPECT_EQ(joypad.StickX(), 1000);
}

TEST_F(SdlInputDevicesTest, OnlyControllerHotPlugEventsAreConsumed) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    EXPECT_FALSE(devices.HandleEvent(event));
    event.type = SDL_CONTROLLERDEVICEADDED;
    // For an added event, which is a device index; for a removed event it is an instance id.
    // Neither value matches a pad here, and the result depends on the event's type alone.
    event.cdevice.which = 0;
    EXPECT_TRUE(devices.HandleEvent(event)) << "even with nothing to open";
    event.type = SDL_CONTROLLERDEVICEREMOVED;
    event.cdevice.which = 12345;
    EXPECT_TRUE(devices.HandleEvent(event)) << "even for a controller that is not open";
}

TEST_F(SdlInputDevicesTest, WithoutVideoTheKeyboardAndMouseReadIdle) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0U);
    Karst::Input::KeyStateArray keys;
    // Filled with non-zero bytes, so the zeros found afterwards prove that ReadKeyboard wrote the
    // whole array.
    keys.fill(0xFF);
    devices.ReadKeyboard(keys);
    EXPECT_TRUE(std::all_of(keys.begin(), keys.end(), [](std::uint8_t byte) { return byte == 0; }));
    Karst::Input::MouseState mouse;
    mouse.lX = 9;
    EXPECT_FALSE(devices.ReadMouse(mouse));
    // Unlike ReadController, a failed mouse read clears the state it was given, so old motion is
    // not applied again.
    EXPECT_EQ(mouse.lX, 0);
}

} // namespace
