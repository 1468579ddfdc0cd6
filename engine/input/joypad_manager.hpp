#pragma once

#include "engine/core/singleton.hpp"
#include "engine/platform/input_devices.hpp"

#include <array>
#include <cstdint>

// All game input goes through this one object: it samples the keyboard and the first
// controller once per frame and answers the game's questions about them — raw arrow keys
// and stick axes, and twelve logical buttons that are a controller button or a bound key.
// A newly pressed button is found by the trigger test, with one latch per button shared by
// every caller that tests it.
namespace Karst::DirectX::Input {

class JoypadManager final : public Karst::Interface::Singleton<JoypadManager> {
public:
    /// Number of logical buttons, each with a latch and a key binding.
    static constexpr int kButtonCount = 12;
    /// Jump in play, confirm in menus.
    static constexpr int kJumpButton = 0;
    /// Pick up and drop in play, back in menus.
    static constexpr int kHoldButton = 1;

    /// Reads from devices, which must outlive the manager; becomes Instance() if none is set.
    explicit JoypadManager(Karst::Input::InputDevices& devices);

    /// Samples the keyboard and the controller; with no controller attached every button reads
    /// up and both sticks centred.
    void Update();

    /// Whether logical button n is held on the controller or through its bound key.
    bool IsButtonDown(int n) const;
    /// Whether button 0, 1, 3, 5 or 7 is held ("press any button" in menus).
    bool AnyButtonDown() const;
    /// -500 while Left is held, else +500 while Right is held, else the stick's x.
    std::int32_t HorizontalAxis() const;
    /// Whether the key with this key code is held; false for codes outside the key table.
    bool IsKeyDown(int keyCode) const;
    /// Left stick x, -1000 (left) .. 1000 (right).
    std::int32_t StickX() const { return joyState.lX; }
    /// Left stick y, -1000 (up) .. 1000 (down).
    std::int32_t StickY() const { return joyState.lY; }
    /// Whether a controller answered in the last Update.
    bool IsControllerAttached() const { return controllerAttached; }

    /// Trigger test of button n: true only in the first test that finds it held since it was
    /// last found up. Out-of-range n is never triggered.
    bool Trigger(int n);

    /// The controller as read by the last Update; all up and centred without a controller.
    const Karst::Input::JoyState& GetJoyState() const { return joyState; }
    /// The keys as read by the last Update, one byte per key code.
    const Karst::Input::KeyStateArray& GetKeyState() const { return keyState; }
    /// Latch n of the trigger test (1 from a trigger until a test finds the button up); 0 for
    /// out-of-range n.
    std::int32_t Latch(int n) const;
    /// The key code button n answers to besides the controller button of the same number; -1 for
    /// out-of-range n.
    std::int32_t Binding(int n) const;

private:
    Karst::Input::InputDevices& devices;
    Karst::Input::JoyState joyState;
    Karst::Input::KeyStateArray keyState{};
    std::array<std::int32_t, kButtonCount> latches{};
    std::array<std::int32_t, kButtonCount> bindings;
    bool controllerAttached = false;
};

} // namespace Karst::DirectX::Input
