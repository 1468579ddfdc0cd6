#include "engine/platform/key_names.hpp"

#include "engine/platform/scancode_table.hpp"

#include <SDL.h>

namespace Karst::Platform {

std::optional<int> KeyCodeFromName(std::string_view name) {
    if (name.empty()) {
        return std::nullopt;
    }
    // SDL wants a terminated string; the name may be a slice of a longer line.
    const std::string terminated(name);
    const SDL_Scancode scancode = SDL_GetScancodeFromName(terminated.c_str());
    if (scancode == SDL_SCANCODE_UNKNOWN) {
        return std::nullopt;
    }
    return KeyCodeFromScancode(scancode);
}

std::string KeyNameFromCode(int keyCode) {
    const std::optional<int> scancode = ScancodeFromKeyCode(keyCode);
    if (!scancode) {
        return {};
    }
    const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(*scancode));
    return name != nullptr ? std::string(name) : std::string();
}

} // namespace Karst::Platform
