#pragma once

#include "engine/platform/input_devices.hpp"

#include <memory>

union SDL_Event;

// The live keyboard, mouse and first game controller, read through SDL. Controllers come
// and go while the game runs: the first attached one is used, and when it is pulled out the
// next attached one takes its place. Without a video subsystem (headless runs) the keyboard
// and mouse read as idle.
namespace Karst::Platform {

class SdlInputDevices final : public Karst::Input::InputDevices {
public:
    /// Starts SDL's game-controller subsystem and opens the first attached controller.
    SdlInputDevices();
    /// Closes the controller and stops the subsystem again.
    ~SdlInputDevices() override;
    SdlInputDevices(const SdlInputDevices&) = delete;
    SdlInputDevices& operator=(const SdlInputDevices&) = delete;

    /// Follows controllers being plugged in and pulled out; true when the event was one of those.
    bool HandleEvent(const SDL_Event& event);
    /// Whether a controller is open now.
    bool HasController() const;

    /// The keys held now in the focused window; all up without video.
    void ReadKeyboard(Karst::Input::KeyStateArray& keyState) override;
    /// Buttons by SDL's standard numbering (0 A, 1 B, ...); sticks, triggers and the D-pad as axes
    /// of -1000..1000. False when no controller is attached.
    bool ReadController(Karst::Input::JoyState& joyState) override;
    /// Motion since the last read; false without video.
    bool ReadMouse(Karst::Input::MouseState& mouseState) override;

private:
    class Controller;

    void OpenFirstAttached(int skippedInstanceId);
    void OnControllerRemoved(int instanceId);

    std::unique_ptr<Controller> controller;
    bool subsystemStarted = false;
};

} // namespace Karst::Platform
