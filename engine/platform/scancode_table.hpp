#pragma once

#include <optional>
#include <span>

// The bridge between SDL's keyboard and the game's key codes: which SDL scancode stands for
// which key of the game's 256-entry key state. Scancodes are passed as plain ints so that
// code above the platform layer never sees an SDL header.
namespace Karst::Platform {

/// One key known to both sides.
struct ScancodeKey {
    int scancode;
    int keyCode;
};

/// Every mapped key, one entry per key code (see engine/platform/key_codes.hpp).
std::span<const ScancodeKey> ScancodeKeyTable();

/// The game's key code for an SDL scancode; empty for keys the game does not know.
std::optional<int> KeyCodeFromScancode(int scancode);

/// The SDL scancode of a game key code; empty for codes without a key.
std::optional<int> ScancodeFromKeyCode(int keyCode);

} // namespace Karst::Platform
