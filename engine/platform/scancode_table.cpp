/*
 * Translates between SDL scancodes and the game's key codes in both directions. One hand-written
 * table of pairs is the single source; two lookup arrays are derived from it at compile time, one
 * indexed by scancode and one by key code. The public functions go through a shared bounds-checked
 * lookup, so a translation costs one array read and an unknown key gives an empty result. Callers
 * that need every pair, such as a keyboard poll, walk the table itself.
 */
#include "engine/platform/scancode_table.hpp"

#include "engine/platform/key_codes.hpp"

#include <SDL.h>
#include <array>
#include <cstdint>

namespace Karst::Platform {
namespace {

namespace Key = Karst::Input::Key;

// SDL scancodes name physical positions on a US layout, so SDL_SCANCODE_Q is the key in that place
// whatever letter is printed on it. The array takes its length from the rows, and adding a row
// updates both lookups below. Keep each scancode and each key code to a single row: with a
// duplicate, the later row would win in one lookup and the two directions would no longer agree.
constexpr std::array kTable{
    ScancodeKey{SDL_SCANCODE_ESCAPE, Key::Escape},
    ScancodeKey{SDL_SCANCODE_1, Key::Digit1},
    ScancodeKey{SDL_SCANCODE_2, Key::Digit2},
    ScancodeKey{SDL_SCANCODE_3, Key::Digit3},
    ScancodeKey{SDL_SCANCODE_4, Key::Digit4},
    ScancodeKey{SDL_SCANCODE_5, Key::Digit5},
    ScancodeKey{SDL_SCANCODE_6, Key::Digit6},
    ScancodeKey{SDL_SCANCODE_7, Key::Digit7},
    ScancodeKey{SDL_SCANCODE_8, Key::Digit8},
    ScancodeKey{SDL_SCANCODE_9, Key::Digit9},
    ScancodeKey{SDL_SCANCODE_0, Key::Digit0},
    ScancodeKey{SDL_SCANCODE_MINUS, Key::Minus},
    ScancodeKey{SDL_SCANCODE_EQUALS, Key::Equals},
    ScancodeKey{SDL_SCANCODE_BACKSPACE, Key::Backspace},
    ScancodeKey{SDL_SCANCODE_TAB, Key::Tab},
    ScancodeKey{SDL_SCANCODE_Q, Key::Q},
    ScancodeKey{SDL_SCANCODE_W, Key::W},
    ScancodeKey{SDL_SCANCODE_E, Key::E},
    ScancodeKey{SDL_SCANCODE_R, Key::R},
    ScancodeKey{SDL_SCANCODE_T, Key::T},
    ScancodeKey{SDL_SCANCODE_Y, Key::Y},
    ScancodeKey{SDL_SCANCODE_U, Key::U},
    ScancodeKey{SDL_SCANCODE_I, Key::I},
    ScancodeKey{SDL_SCANCODE_O, Key::O},
    ScancodeKey{SDL_SCANCODE_P, Key::P},
    ScancodeKey{SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket},
    ScancodeKey{SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
    ScancodeKey{SDL_SCANCODE_RETURN, Key::Return},
    ScancodeKey{SDL_SCANCODE_LCTRL, Key::LeftControl},
    ScancodeKey{SDL_SCANCODE_A, Key::A},
    ScancodeKey{SDL_SCANCODE_S, Key::S},
    ScancodeKey{SDL_SCANCODE_D, Key::D},
    ScancodeKey{SDL_SCANCODE_F, Key::F},
    ScancodeKey{SDL_SCANCODE_G, Key::G},
    ScancodeKey{SDL_SCANCODE_H, Key::H},
    ScancodeKey{SDL_SCANCODE_J, Key::J},
    ScancodeKey{SDL_SCANCODE_K, Key::K},
    ScancodeKey{SDL_SCANCODE_L, Key::L},
    ScancodeKey{SDL_SCANCODE_SEMICOLON, Key::Semicolon},
    ScancodeKey{SDL_SCANCODE_APOSTROPHE, Key::Apostrophe},
    ScancodeKey{SDL_SCANCODE_GRAVE, Key::Grave},
    ScancodeKey{SDL_SCANCODE_LSHIFT, Key::LeftShift},
    ScancodeKey{SDL_SCANCODE_BACKSLASH, Key::Backslash},
    ScancodeKey{SDL_SCANCODE_Z, Key::Z},
    ScancodeKey{SDL_SCANCODE_X, Key::X},
    ScancodeKey{SDL_SCANCODE_C, Key::C},
    ScancodeKey{SDL_SCANCODE_V, Key::V},
    ScancodeKey{SDL_SCANCODE_B, Key::B},
    ScancodeKey{SDL_SCANCODE_N, Key::N},
    ScancodeKey{SDL_SCANCODE_M, Key::M},
    ScancodeKey{SDL_SCANCODE_COMMA, Key::Comma},
    ScancodeKey{SDL_SCANCODE_PERIOD, Key::Period},
    ScancodeKey{SDL_SCANCODE_SLASH, Key::Slash},
    ScancodeKey{SDL_SCANCODE_RSHIFT, Key::RightShift},
    ScancodeKey{SDL_SCANCODE_KP_MULTIPLY, Key::KeypadMultiply},
    ScancodeKey{SDL_SCANCODE_LALT, Key::LeftAlt},
    ScancodeKey{SDL_SCANCODE_SPACE, Key::Space},
    ScancodeKey{SDL_SCANCODE_CAPSLOCK, Key::CapsLock},
    ScancodeKey{SDL_SCANCODE_F1, Key::F1},
    ScancodeKey{SDL_SCANCODE_F2, Key::F2},
    ScancodeKey{SDL_SCANCODE_F3, Key::F3},
    ScancodeKey{SDL_SCANCODE_F4, Key::F4},
    ScancodeKey{SDL_SCANCODE_F5, Key::F5},
    ScancodeKey{SDL_SCANCODE_F6, Key::F6},
    ScancodeKey{SDL_SCANCODE_F7, Key::F7},
    ScancodeKey{SDL_SCANCODE_F8, Key::F8},
    ScancodeKey{SDL_SCANCODE_F9, Key::F9},
    ScancodeKey{SDL_SCANCODE_F10, Key::F10},
    ScancodeKey{SDL_SCANCODE_NUMLOCKCLEAR, Key::NumLock},
    ScancodeKey{SDL_SCANCODE_SCROLLLOCK, Key::ScrollLock},
    ScancodeKey{SDL_SCANCODE_KP_7, Key::Keypad7},
    ScancodeKey{SDL_SCANCODE_KP_8, Key::Keypad8},
    ScancodeKey{SDL_SCANCODE_KP_9, Key::Keypad9},
    ScancodeKey{SDL_SCANCODE_KP_MINUS, Key::KeypadMinus},
    ScancodeKey{SDL_SCANCODE_KP_4, Key::Keypad4},
    ScancodeKey{SDL_SCANCODE_KP_5, Key::Keypad5},
    ScancodeKey{SDL_SCANCODE_KP_6, Key::Keypad6},
    ScancodeKey{SDL_SCANCODE_KP_PLUS, Key::KeypadPlus},
    ScancodeKey{SDL_SCANCODE_KP_1, Key::Keypad1},
    ScancodeKey{SDL_SCANCODE_KP_2, Key::Keypad2},
    ScancodeKey{SDL_SCANCODE_KP_3, Key::Keypad3},
    ScancodeKey{SDL_SCANCODE_KP_0, Key::Keypad0},
    ScancodeKey{SDL_SCANCODE_KP_PERIOD, Key::KeypadPeriod},
    ScancodeKey{SDL_SCANCODE_F11, Key::F11},
    ScancodeKey{SDL_SCANCODE_F12, Key::F12},
    ScancodeKey{SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
    ScancodeKey{SDL_SCANCODE_RCTRL, Key::RightControl},
    ScancodeKey{SDL_SCANCODE_KP_DIVIDE, Key::KeypadDivide},
    ScancodeKey{SDL_SCANCODE_PRINTSCREEN, Key::PrintScreen},
    ScancodeKey{SDL_SCANCODE_RALT, Key::RightAlt},
    ScancodeKey{SDL_SCANCODE_PAUSE, Key::Pause},
    ScancodeKey{SDL_SCANCODE_HOME, Key::Home},
    ScancodeKey{SDL_SCANCODE_UP, Key::Up},
    ScancodeKey{SDL_SCANCODE_PAGEUP, Key::PageUp},
    ScancodeKey{SDL_SCANCODE_LEFT, Key::Left},
    ScancodeKey{SDL_SCANCODE_RIGHT, Key::Right},
    ScancodeKey{SDL_SCANCODE_END, Key::End},
    ScancodeKey{SDL_SCANCODE_DOWN, Key::Down},
    ScancodeKey{SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    ScancodeKey{SDL_SCANCODE_INSERT, Key::Insert},
    ScancodeKey{SDL_SCANCODE_DELETE, Key::Delete},
    ScancodeKey{SDL_SCANCODE_LGUI, Key::LeftWindows},
    ScancodeKey{SDL_SCANCODE_RGUI, Key::RightWindows},
    ScancodeKey{SDL_SCANCODE_APPLICATION, Key::Application},
};

// Size of the game's key state, so valid key codes run from 0 to 255.
constexpr int kKeyCodeCount = 256;
// Marks an empty slot. Zero could not do this, because it is a valid index on both sides, while no
// scancode or key code is negative.
constexpr std::int16_t kUnmapped = -1;

// Gives a lookup of the wanted size in which no key is known yet; the builders below then fill in
// the slots that the table names.
template <std::size_t Size>
constexpr std::array<std::int16_t, Size> Unmapped() {
    std::array<std::int16_t, Size> lookup{};
    // Value-initialisation left zeros, which would read as a mapping to code 0 for every unlisted
    // key.
    lookup.fill(kUnmapped);
    return lookup;
}

// Indexed by scancode, with key codes as values. It is evaluated at compile time, so a table row
// whose scancode lies outside the array stops the build instead of writing out of bounds.
constexpr auto kKeyCodeOfScancode = [] {
    auto lookup = Unmapped<SDL_NUM_SCANCODES>();
    for (const ScancodeKey& entry : kTable) {
        // The narrowing loses nothing: key codes stay below 256, well within 16 bits.
        lookup[static_cast<std::size_t>(entry.scancode)] = static_cast<std::int16_t>(entry.keyCode);
    }
    return lookup;
}();

// The inverse of the lookup above, built from the same rows. A key code of 256 or more in the
// table would likewise fail to compile.
constexpr auto kScancodeOfKeyCode = [] {
    auto lookup = Unmapped<kKeyCodeCount>();
    for (const ScancodeKey& entry : kTable) {
        lookup[static_cast<std::size_t>(entry.keyCode)] = static_cast<std::int16_t>(entry.scancode);
    }
    return lookup;
}();

// Shared by both directions; the array's size sets the accepted range. For the key code lookup,
// 255 is checked against its slot, while -1 and 256 come back empty without touching the array.
template <std::size_t Size>
std::optional<int> Look(const std::array<std::int16_t, Size>& lookup, int index) {
    // The sign test must come before the cast to size_t below, which would turn a negative index
    // into a huge one.
    if (index < 0 || index >= static_cast<int>(Size)) {
        return std::nullopt;
    }
    const std::int16_t found = lookup[static_cast<std::size_t>(index)];
    // In range but without a row in the table: the marker is turned into an empty result so that
    // -1 never reaches a caller as a code.
    if (found == kUnmapped) {
        return std::nullopt;
    }
    return found;
}

} // namespace

// The span views a constant with static storage, so it stays valid for the whole run and callers
// may keep it.
std::span<const ScancodeKey> ScancodeKeyTable() {
    return kTable;
}

std::optional<int> KeyCodeFromScancode(int scancode) {
    return Look(kKeyCodeOfScancode, scancode);
}

// For any pair in the table this undoes KeyCodeFromScancode, as long as neither side appears
// twice.
std::optional<int> ScancodeFromKeyCode(int keyCode) {
    return Look(kScancodeOfKeyCode, keyCode);
}

} // namespace Karst::Platform
