/*
 * Merges four sources into the single stream of messages that the frame loop polls: replayed key
 * presses, the quit flag, an outside stop request and SDL's own queue. Peek serves the first
 * source that has something and leaves the rest for later calls. Replayed and real key presses
 * both go through ApplySystemKeys, so F11 switches the window either way and the loop still
 * receives the key.
 */
#include "engine/platform/message_pump.hpp"

#include "engine/platform/game_window.hpp"
#include "engine/platform/key_codes.hpp"
#include "engine/platform/scancode_table.hpp"
#include "engine/platform/sdl_input_devices.hpp"
#include "engine/platform/stop_request.hpp"

#include <SDL.h>

namespace Karst::Platform {

MessagePump::MessagePump(bool readDeviceKeys_) : readDeviceKeys(readDeviceKeys_) {
    // Without a window this still delivers joypad events and Ctrl+C as a close request.
    SDL_InitSubSystem(SDL_INIT_EVENTS);
}

MessagePump::~MessagePump() {
    // SDL counts the starts of each subsystem, so this undoes only the constructor's own.
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool MessagePump::Peek(WindowMessage& message) {
    if (!posted.empty()) {
        message = posted.front();
        posted.pop_front();
        ApplySystemKeys(message);
        return true;
    }
    // A flag, not a queue entry: two PostQuit calls before this point give one Quit, and it waits
    // until the replayed keys are used up.
    if (quitPosted) {
        quitPosted = false;
        message = {MessageType::Quit, 0};
        return true;
    }
    // A stop request from outside closes the window like the player would, once.
    if (!stopReported && StopRequested()) {
        stopReported = true;
        message = {MessageType::Close, 0};
        return true;
    }
    SDL_Event event;
    if (SDL_PollEvent(&event) == 0) {
        return false;
    }
    // A polled event yields at least Other, so false means an empty queue, not an uninteresting
    // event.
    message = {MessageType::Other, 0};
    if (devices != nullptr && devices->HandleEvent(event)) {
        return true;
    }
    switch (event.type) {
    case SDL_QUIT:
        message.type = MessageType::Close;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            message.type = MessageType::Close;
        }
        break;
    case SDL_KEYDOWN:
        if (readDeviceKeys) {
            if (const auto keyCode = KeyCodeFromScancode(event.key.keysym.scancode)) {
                message = {MessageType::KeyDown, *keyCode};
                ApplySystemKeys(message);
            }
        }
        break;
    default:
        break;
    }
    return true;
}

void MessagePump::PostQuit() {
    quitPosted = true;
}

void MessagePump::PostKeyDown(int keyCode) {
    posted.push_back({MessageType::KeyDown, keyCode});
}

void MessagePump::ApplySystemKeys(const WindowMessage& message) {
    // Full screen is the desktop's business, like the system's own window keys.
    if (message.type == MessageType::KeyDown && message.keyCode == Input::Key::F11 && window != nullptr) {
        window->ToggleFullScreen();
    }
}

} // namespace Karst::Platform
