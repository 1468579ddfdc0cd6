#pragma once

#include "engine/platform/message_pump.hpp"

#include <memory>

namespace Karst::Platform {
class GameWindow;
}

// The object behind the game's window: it owns the desktop window and answers the
// messages the frame loop takes from the pump.
namespace Karst::Window {

class Base {
public:
    /// Opens the desktop window unless headless; records the screen size for the engine.
    Base(const char* caption, int width, int height, bool fullScreen, bool headless,
         Platform::MessagePump& pump);
    virtual ~Base();
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    /// Answers one message; the base answers every message with the default behaviour (nothing).
    virtual int HandleMessage(const Platform::WindowMessage& message);

    /// Takes the window off the screen and tells the object so, as the desktop would.
    void DestroyWindow();
    /// The desktop window, or null when headless or when it could not be opened.
    Platform::GameWindow* DesktopWindow() const { return window.get(); }

protected:
    Platform::MessagePump& pump;

private:
    std::unique_ptr<Platform::GameWindow> window;
};

} // namespace Karst::Window
