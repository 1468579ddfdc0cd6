#pragma once

#include "engine/platform/input_devices.hpp"
#include "engine/platform/message_pump.hpp"
#include "engine/platform/sdl_input_devices.hpp"
#include "tests/support/virtual_pad.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>

// The game's controller port as its frame loop serves it, with a software pad the test plugs in
// and pulls out. Before each read the waiting window messages are drained, as the loop drains
// them before each frame: that is how SDL's controller devices hear of a pad that came or went.
// A message that would end the game is counted instead of acted on.
class PadSocket final : public Karst::Input::InputDevices {
public:
    /// Starts SDL's controller subsystem with an empty socket.
    PadSocket() { pump.SetInputDevices(&devices); }
    PadSocket(const PadSocket&) = delete;
    PadSocket& operator=(const PadSocket&) = delete;

    /// Plugs a new pad in, after pulling out the one in the socket; heard of at the next read.
    /// The pad, or null when SDL refused it.
    VirtualPad* PlugIn() {
        pad.reset();
        pad = std::make_unique<VirtualPad>();
        return Pad();
    }
    /// Pulls the pad out; heard of at the next read.
    void Unplug() { pad.reset(); }
    /// The pad in the socket, or null.
    VirtualPad* Pad() const { return pad != nullptr && pad->IsReady() ? pad.get() : nullptr; }

    /// The keys of the focused window; all up without video.
    void ReadKeyboard(Karst::Input::KeyStateArray& keyState) override { devices.ReadKeyboard(keyState); }
    /// Drains the waiting window messages, then reads the first controller.
    bool ReadController(Karst::Input::JoyState& joyState) override {
        DrainMessages();
        return devices.ReadController(joyState);
    }
    /// Motion since the last read; false without video.
    bool ReadMouse(Karst::Input::MouseState& mouseState) override { return devices.ReadMouse(mouseState); }

    /// Window messages drained so far that would have ended the game.
    int endingMessages = 0;

private:
    void DrainMessages() {
        Karst::Platform::WindowMessage message;
        while (pump.Peek(message)) {
            if (message.type != Karst::Platform::MessageType::KeyDown &&
                message.type != Karst::Platform::MessageType::Other) {
                ++endingMessages;
            }
        }
    }

    // In this order: SDL's controller subsystem outlives the pad it made.
    Karst::Platform::SdlInputDevices devices;
    Karst::Platform::MessagePump pump{false};
    std::unique_ptr<VirtualPad> pad;
};

// Something held on a pad: a button, an axis pushed, or nothing.
struct PadHold {
    /// Nothing held.
    explicit PadHold(const char* name_) : name(name_) {}
    /// A button held down.
    PadHold(const char* name_, SDL_GameControllerButton held) : name(name_), button(held) {}
    /// An axis pushed to value, raw SDL units.
    PadHold(const char* name_, SDL_GameControllerAxis pushed, Sint16 value)
        : name(name_), axis(pushed), axisValue(value) {}

    /// Holds it on pad.
    void On(VirtualPad& pad) const {
        if (button) {
            pad.Press(*button);
        }
        if (axis) {
            pad.Tilt(*axis, axisValue);
        }
    }

    const char* name;
    std::optional<SDL_GameControllerButton> button;
    std::optional<SDL_GameControllerAxis> axis;
    Sint16 axisValue = 0;
};

inline void PrintTo(const PadHold& hold, std::ostream* out) {
    *out << hold.name;
}

// A scene fixture whose controller is the pad in a socket, beside the keys the test holds.
template <typename Running>
class WithPadSocket : public Running {
protected:
    WithPadSocket() { this->keys.ReadControllerFrom(&socket); }
    ~WithPadSocket() override { this->keys.ReadControllerFrom(nullptr); }

    void SetUp() override {
        // A real one would be read in place of the socket's pad.
        if (SDL_NumJoysticks() > 0) {
            GTEST_SKIP() << "a real controller is attached";
        }
        Running::SetUp();
    }

    PadSocket socket;
};
