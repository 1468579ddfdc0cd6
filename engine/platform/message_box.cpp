#include "engine/platform/message_box.hpp"

#include <SDL.h>

#include <iostream>

namespace Karst::Platform {
namespace {
bool boxesEnabled = true;
}

void ShowMessageBox(const std::string& text, const std::string& caption) {
    std::cerr << (caption.empty() ? "quillowby" : caption) << ": " << text << '\n';
    if (!boxesEnabled) {
        return;
    }
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), nullptr) != 0) {
        // No display to show it on; the stderr line above is the whole report.
        boxesEnabled = false;
    }
}

void SetMessageBoxesEnabled(bool enabled) { boxesEnabled = enabled; }

bool MessageBoxesEnabled() { return boxesEnabled; }

} // namespace Karst::Platform
