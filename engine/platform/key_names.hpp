#pragma once

#include <optional>
#include <string>
#include <string_view>

// Key names for people: input scripts and recordings name keys the way SDL does ("Left",
// "Space", "F3", "Keypad 1"), and these turn such names into the game's key codes and back.
// They work before and without SDL_Init.
namespace Karst::Platform {

/// The key code named by SDL's key name (letters in any case); empty for unknown names.
std::optional<int> KeyCodeFromName(std::string_view name);

/// SDL's name of the key with this code; empty for codes without a key.
std::string KeyNameFromCode(int keyCode);

} // namespace Karst::Platform
