#pragma once

// Only the tests that plug controllers in and out reach into SDL themselves.
#include <SDL2/SDL.h>

// A controller made by SDL in software, with the standard layout: buttons and axes are
// numbered as SDL's game-controller buttons and axes. SDL's controller subsystem must be running
// from before the pad is made until after it is unplugged (or destroyed).
class VirtualPad final {
public:
    /// Plugs the pad in; IsReady tells whether SDL took it.
    VirtualPad() {
        const int deviceIndex = SDL_JoystickAttachVirtual(
            SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        if (deviceIndex >= 0) {
            joystick = SDL_JoystickOpen(deviceIndex);
        }
    }
    /// Pulls the pad out if it is still in.
    ~VirtualPad() { Unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    /// Whether SDL attached the pad (and it has not been pulled out).
    bool IsReady() const { return joystick != nullptr; }
    /// Presses the button, or lets go of it; SDL hears of it at its next event pump.
    void Press(SDL_GameControllerButton button, bool down = true) {
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
    }
    /// Moves the axis to value, raw SDL units (-32768..32767).
    void Tilt(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick, axis, value);
    }
    /// Pulls the pad out: SDL reports it removed at its next event pump.
    void Unplug() {
        if (joystick == nullptr) {
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        for (int device = 0; device < SDL_NumJoysticks(); ++device) {
            if (SDL_JoystickGetDeviceInstanceID(device) == id) {
                SDL_JoystickDetachVirtual(device);
                return;
            }
        }
    }

private:
    SDL_Joystick* joystick = nullptr;
};
