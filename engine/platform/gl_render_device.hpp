#pragma once

#include "engine/platform/render_device.hpp"
#include "engine/platform/render_device_factory.hpp"

#include <memory>

// The OpenGL 3.3 core device. The game draws into an off-screen back buffer of the
// game's fixed size; Present scales it into the window with its aspect kept.
namespace Karst::Platform {

class GameWindow;

/// Makes OpenGL devices for a window: a hardware context, or Mesa's software renderer.
class GlRenderDeviceFactory final : public RenderDeviceFactory {
public:
    /// window may be null (no display), and then no device can be made. vsync: wait for the
    /// display's refresh when presenting.
    GlRenderDeviceFactory(GameWindow* window, int backBufferWidth, int backBufferHeight, bool vsync);

    bool CreateInterface() override;
    std::unique_ptr<RenderDevice> CreateDevice(DeviceType type, bool preferHardwareProcessing) override;

private:
    GameWindow* window;
    int backBufferWidth;
    int backBufferHeight;
    bool vsync;
    bool softwareSelected = false;
};

} // namespace Karst::Platform
