/*
 * Update takes a snapshot of the keyboard and controller, and the queries answer from that
 * snapshot, so answers about held keys and buttons stay the same until the next Update. Trigger is
 * the exception: it also changes a latch, so asking twice can give two answers. Update leaves the
 * latches alone.
 */
#include "engine/input/joypad_manager.hpp"

#include "engine/platform/key_codes.hpp"

namespace Karst::DirectX::Input {
namespace {

namespace Key = Karst::Input::Key;
using Karst::Input::kDownBit;

// Only buttons 0 and 1 do anything in play; the others are bound so that "press any
// button" in the menus also answers to S, X and Q.
constexpr std::array<std::int32_t, JoypadManager::kButtonCount> kDefaultBindings{
    Key::Space, Key::B, Key::Z, Key::S, Key::Z, Key::X, Key::W, Key::Q, Key::Z, Key::Z, Key::Z, Key::Z,
};

// The buttons bound to Z and W are left out, so those two keys do not count as "any button".
constexpr std::array kAnyButtonSet{0, 1, 3, 5, 7};

constexpr std::int32_t kKeyAxisLeft = -500;
constexpr std::int32_t kKeyAxisRight = 500;

bool IsButtonIndex(int n) {
    return n >= 0 && n < JoypadManager::kButtonCount;
}

bool IsHeld(std::uint8_t byte) {
    return (byte & kDownBit) != 0;
}

} // namespace

JoypadManager::JoypadManager(Karst::Input::InputDevices& inputDevices)
    : devices(inputDevices), bindings(kDefaultBindings) {}

void JoypadManager::Update() {
    // Cleared first, so that a key the read does not fill in counts as up rather than keeping its
    // last state.
    keyState.fill(0);
    devices.ReadKeyboard(keyState);

    // A controller pulled out mid-game must not leave its last buttons held.
    Karst::Input::JoyState fresh;
    controllerAttached = devices.ReadController(fresh);
    joyState = controllerAttached ? fresh : Karst::Input::JoyState{};
}

bool JoypadManager::IsButtonDown(int n) const {
    if (!IsButtonIndex(n)) {
        return false;
    }
    const auto index = static_cast<std::size_t>(n);
    // Several buttons share the Z key, so holding it puts buttons 2, 4 and 8 to 11 down together.
    return IsHeld(joyState.rgbButtons[index]) || IsKeyDown(bindings[index]);
}

bool JoypadManager::AnyButtonDown() const {
    for (const int n : kAnyButtonSet) {
        if (IsButtonDown(n)) {
            return true;
        }
    }
    return false;
}

std::int32_t JoypadManager::HorizontalAxis() const {
    if (IsKeyDown(Key::Left)) {
        return kKeyAxisLeft;
    }
    if (IsKeyDown(Key::Right)) {
        return kKeyAxisRight;
    }
    return joyState.lX;
}

bool JoypadManager::IsKeyDown(int keyCode) const {
    // The range is checked while the code is still signed; a negative one would become a huge
    // index in the cast below.
    if (keyCode < 0 || keyCode >= static_cast<int>(keyState.size())) {
        return false;
    }
    return IsHeld(keyState[static_cast<std::size_t>(keyCode)]);
}

// Tests that find a button held, held, up, held answer true, false, false, true. The latch is
// cleared only by a test that finds the button up, so a release and new press between two tests
// goes unnoticed.
bool JoypadManager::Trigger(int n) {
    if (!IsButtonIndex(n)) {
        return false;
    }
    std::int32_t& latch = latches[static_cast<std::size_t>(n)];
    if (!IsButtonDown(n)) {
        latch = 0;
        return false;
    }
    if (latch != 0) {
        return false;
    }
    latch = 1;
    return true;
}

std::int32_t JoypadManager::Latch(int n) const {
    return IsButtonIndex(n) ? latches[static_cast<std::size_t>(n)] : 0;
}

std::int32_t JoypadManager::Binding(int n) const {
    return IsButtonIndex(n) ? bindings[static_cast<std::size_t>(n)] : -1;
}

} // namespace Karst::DirectX::Input
