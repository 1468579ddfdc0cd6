#pragma once

#include <array>
#include <cstdint>

// What the input services sample once per frame. The real keyboard, mouse and joypad
// (engine/platform) and an input script (app/automation) both provide it, so the game
// reads recorded and live input through the same path.
namespace Karst::Input {

/// Joypad record in the layout the game reads: stick axes in -1000..1000 (negative y is up),
/// button bytes with the high bit set while down.
struct JoyState {
    std::int32_t lX = 0;
    std::int32_t lY = 0;
    std::int32_t lZ = 0;
    std::int32_t lRx = 0;
    std::int32_t lRy = 0;
    std::int32_t lRz = 0;
    std::array<std::uint32_t, 4> rgdwPOV{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    std::array<std::uint8_t, 128> rgbButtons{};
};

/// Relative mouse motion since the previous read and the four button states.
struct MouseState {
    std::int32_t lX = 0;
    std::int32_t lY = 0;
    std::int32_t lZ = 0;
    std::array<std::uint8_t, 4> rgbButtons{};
};

/// One byte per key code, high bit set while the key is down.
using KeyStateArray = std::array<std::uint8_t, 256>;

/// The high bit that marks a key or button as down.
inline constexpr std::uint8_t kDownBit = 0x80;

class InputDevices {
public:
    virtual ~InputDevices() = default;

    /// Fills keyState with the keys held now.
    virtual void ReadKeyboard(KeyStateArray& keyState) = 0;
    /// Fills joyState from the first controller; returns false (state untouched) when none is attached.
    virtual bool ReadController(JoyState& joyState) = 0;
    /// Returns false when no mouse can be read.
    virtual bool ReadMouse(MouseState& mouseState) = 0;
};

} // namespace Karst::Input
