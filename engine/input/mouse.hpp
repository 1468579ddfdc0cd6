#pragma once

#include "engine/core/singleton.hpp"
#include "engine/platform/input_devices.hpp"

#include <cstdint>

// The mouse, sampled once per frame before the joypads. No game logic reads it; it keeps
// the last motion and buttons and the distance dragged with each button held.
namespace Karst::DirectX::Input {

class Mouse final : public Karst::Interface::Singleton<Mouse> {
public:
    /// Motion summed over the frames a button has been held; zero while it is up.
    struct DragTotal {
        std::int32_t x = 0;
        std::int32_t y = 0;
    };

    /// Reads from devices, which must outlive the mouse; becomes Instance() if none is set.
    explicit Mouse(Karst::Input::InputDevices& devices);

    /// Drops the motion made before the game started; false (silently) when no mouse can be read.
    bool Start();
    /// Samples the mouse and updates the drag totals; a failed read reports a still mouse with
    /// no button held and leaves the totals as they were.
    void Update();

    /// Whether the last Start could read the mouse.
    bool IsStarted() const { return started; }
    /// The motion and buttons of the last Update.
    const Karst::Input::MouseState& GetState() const { return state; }
    /// Whether the left button (0) or the right button (1) was held in the last Update.
    bool IsButtonDown(int button) const;
    /// Distance dragged with the right button held.
    DragTotal RightDrag() const { return rightDrag; }
    /// Distance dragged with the left button held.
    DragTotal LeftDrag() const { return leftDrag; }

private:
    void Accumulate(DragTotal& total, int button) const;

    Karst::Input::InputDevices& devices;
    Karst::Input::MouseState state;
    DragTotal rightDrag;
    DragTotal leftDrag;
    bool started = false;
};

} // namespace Karst::DirectX::Input
