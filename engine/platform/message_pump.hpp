#pragma once

#include <deque>

// The window messages of the frame loop: each loop pass takes at most one. Desktop events,
// the quit request, a stop request by signal and key presses replayed from an input script all
// arrive here.
namespace Karst::Platform {

class GameWindow;
class SdlInputDevices;

enum class MessageType {
    Quit,    ///< ends the frame loop
    Close,   ///< the player asked to close the window
    Destroy, ///< the window is gone
    KeyDown, ///< a key went down; keyCode says which
    Other,   ///< anything else (pointer motion, a joypad plugged in, a resize...)
};

struct WindowMessage {
    MessageType type = MessageType::Other;
    int keyCode = 0;
};

class MessagePump final {
public:
    /// With readDeviceKeys false, keys pressed on the real keyboard are not reported (an input
    /// script drives the game).
    explicit MessagePump(bool readDeviceKeys);
    ~MessagePump();
    MessagePump(const MessagePump&) = delete;
    MessagePump& operator=(const MessagePump&) = delete;

    /// Takes the next message, if any: posted ones first, then a stop request (as one Close), then
    /// desktop events.
    bool Peek(WindowMessage& message);
    /// Queues the quit message that ends the frame loop.
    void PostQuit();
    /// Queues a key press as if it came from the keyboard.
    void PostKeyDown(int keyCode);
    /// The window whose full-screen key this pump serves; null when there is none.
    void SetWindow(GameWindow* gameWindow) { window = gameWindow; }
    /// The joypads that hear about controllers plugged in or out; null for scripted input.
    void SetInputDevices(SdlInputDevices* inputDevices) { devices = inputDevices; }

private:
    void ApplySystemKeys(const WindowMessage& message);

    GameWindow* window = nullptr;
    SdlInputDevices* devices = nullptr;
    bool readDeviceKeys;
    std::deque<WindowMessage> posted;
    bool quitPosted = false;
    bool stopReported = false;
};

} // namespace Karst::Platform
