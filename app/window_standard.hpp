#pragma once

#include "app/window_base.hpp"

// The game's window: closing it or pressing Escape, in any scene, ends the frame loop.
namespace Karst::Window {

class Standard final : public Base {
public:
    using Base::Base;

    /// Close destroys the window, Destroy and Escape post the quit message; other keys are ignored.
    int HandleMessage(const Platform::WindowMessage& message) override;
};

} // namespace Karst::Window
