#pragma once

#include "engine/platform/input_devices.hpp"

#include <optional>

// Devices whose keys, controller and mouse a test sets by hand; an empty controller or
// mouse stands for one that is not attached. The controller may instead be read from other
// devices, so that a pad plugged in and out through SDL plays alongside the hand-set keys.
class FakeInputDevices final : public Karst::Input::InputDevices {
public:
    void Hold(int keyCode) { keys[static_cast<std::size_t>(keyCode)] = Karst::Input::kDownBit; }
    void Release(int keyCode) { keys[static_cast<std::size_t>(keyCode)] = 0; }
    void HoldButton(int button) {
        Pad().rgbButtons[static_cast<std::size_t>(button)] = Karst::Input::kDownBit;
    }
    void ReleaseButton(int button) { Pad().rgbButtons[static_cast<std::size_t>(button)] = 0; }
    void SetStick(int x, int y) {
        Pad().lX = x;
        Pad().lY = y;
    }
    void PlugIn() { Pad(); }
    void Unplug() { controller.reset(); }
    /// Reads the controller from source (not owned; it must outlive every read) in place of the
    /// hand-set one; null goes back to the hand-set one.
    void ReadControllerFrom(Karst::Input::InputDevices* source) { controllerSource = source; }

    void ReadKeyboard(Karst::Input::KeyStateArray& keyState) override { keyState = keys; }
    bool ReadController(Karst::Input::JoyState& joyState) override {
        if (controllerSource != nullptr) {
            return controllerSource->ReadController(joyState);
        }
        if (!controller) {
            return false;
        }
        joyState = *controller;
        return true;
    }
    bool ReadMouse(Karst::Input::MouseState& mouseState) override {
        if (!mouse) {
            return false;
        }
        mouseState = *mouse;
        return true;
    }

    Karst::Input::KeyStateArray keys{};
    std::optional<Karst::Input::JoyState> controller;
    std::optional<Karst::Input::MouseState> mouse;

private:
    Karst::Input::JoyState& Pad() {
        if (!controller) {
            controller.emplace();
        }
        return *controller;
    }

    Karst::Input::InputDevices* controllerSource = nullptr;
};
