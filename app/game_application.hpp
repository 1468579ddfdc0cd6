#pragma once

#include "app/automation/frame_cost.hpp"
#include "app/automation/launch_options.hpp"
#include "app/render_scale_governor.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Automation {
class RunAutomation;
}
namespace Karst::Platform {
class MessagePump;
class RenderDevice;
class SdlInputDevices;
} // namespace Karst::Platform
namespace Karst::Window {
class Standard;
}
namespace Karst::DirectX {
class Manager;
}

// The process's application object: opens the window and the device, starts every engine
// service in a fixed order, runs the 30-frames-per-second loop, and shuts down in reverse.
// The concrete game fills in Init, Update, Draw and Uninit.
class GameApplication {
public:
    static constexpr int kFramesPerSecond = 30;
    static constexpr std::uint32_t kClearColour = 0xFF4080FFu;

    /// Opens the window and creates the device (with the notices of a failure).
    explicit GameApplication(const Automation::LaunchOptions& options);
    virtual ~GameApplication();
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    virtual void Init() {}
    virtual void Update() {}
    virtual void Draw() {}
    virtual void Uninit() {}
    /// The current scene's class name, for the trace; empty when there is none.
    virtual std::string CurrentSceneName() const { return {}; }

    /// Starts the services, runs the frame loop until the quit message, shuts down. Returns the
    /// process's exit status: 0, or 1 when the device or the automation files could not be set up.
    int Run();
    /// Ends the frame loop after the running frame, through the normal shutdown, as Escape does.
    void RequestQuit();

    std::string caption = "Quillowby";
    int width = 1024;
    int height = 768;
    bool fullScreen = false;
    Karst::Platform::RenderDevice* device = nullptr;
    std::uint64_t lastFrameTime = 0;

protected:
    /// The scene the command line asked to begin in.
    const std::string& StartSceneName() const { return options.startScene; }

private:
    bool CreateDevice();
    void CreateServices();
    void ReleaseServices();
    /// The frame's resolution: fixed by --render-scale, otherwise full and, on a software
    /// renderer, governed by the frame costs.
    void ChooseSceneResolution();
    /// Draws the stage and the whole frame at resolution texels per pixel from the next frame on.
    void SetResolution(float resolution);
    /// Returns true when the loop ended by a quit request rather than the frame limit.
    bool RunFrameLoop();
    /// One frame; returns what its update alone and the whole frame up to the present cost.
    Automation::FrameCost RunFrame();

    Automation::LaunchOptions options;
    bool deviceReady = false;
    int frameCount = 0;
    std::unique_ptr<Karst::Platform::MessagePump> pump;
    std::unique_ptr<Karst::Window::Standard> windowObject;
    std::unique_ptr<Karst::DirectX::Manager> deviceManager;
    std::unique_ptr<Automation::RunAutomation> automation;
    std::unique_ptr<Karst::Platform::SdlInputDevices> deviceInput;
    /// Present while the stage's resolution follows the frame costs.
    std::optional<RenderScaleGovernor> renderScale;
};

/// The one application object; the frame loop reaches the game through it.
extern GameApplication* application;
