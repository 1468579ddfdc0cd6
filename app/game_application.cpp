/*
 * Carries a run from opening the window to releasing the last service. The constructor prepares
 * the automation, window and device and leaves the outcome in deviceReady; Run gives up if that is
 * false, and otherwise creates the services and calls Init, the frame loop and Uninit. Quit
 * requests, the frame limit and scripted key presses all reach the loop through the message pump,
 * which is emptied between frames. Each frame's measured cost goes to the automation and may set
 * the next frame's resolution.
 */
#include "app/game_application.hpp"

#include "app/automation/run_automation.hpp"
#include "app/window_standard.hpp"
#include "engine/graphics/animation_resource_manager.hpp"
#include "engine/graphics/camera_manager.hpp"
#include "engine/graphics/device_manager.hpp"
#include "engine/graphics/mesh_resource_manager.hpp"
#include "engine/graphics/texture_resource_manager.hpp"
#include "engine/input/joypad_manager.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/input/mouse.hpp"
#include "engine/media/dsf_movie.hpp"
#include "engine/platform/frame_clock.hpp"
#include "engine/platform/gl_render_device.hpp"
#include "engine/platform/headless_render_device.hpp"
#include "engine/platform/message_box.hpp"
#include "engine/platform/message_pump.hpp"
#include "engine/platform/render_device.hpp"
#include "engine/platform/sdl_input_devices.hpp"
#include "engine/sound/xaudio_manager.hpp"

#include <chrono>
#include <thread>

GameApplication* application = nullptr;

namespace {
// The device settles before the first frame; automated runs skip the pause.
constexpr auto kDeviceSettleTime = std::chrono::seconds(1);

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

GameApplication::GameApplication(const Automation::LaunchOptions& options_)
    : fullScreen(options_.fullScreen), options(options_) {
    application = this;
    Karst::Platform::SetMessageBoxesEnabled(!options.IsAutomated());
    // RunAutomation keeps a reference to the options, so it is given the member copy, which is
    // declared before automation and therefore outlives it.
    automation = std::make_unique<Automation::RunAutomation>(options);
    // Opening the files before the window means a run that must not start never shows one.
    // deviceReady stays false, and the pump, window and device manager stay null.
    if (!automation->Open()) {
        return;
    }
    pump = std::make_unique<Karst::Platform::MessagePump>(automation->ScriptDevices() == nullptr);
    windowObject = std::make_unique<Karst::Window::Standard>(caption.c_str(), width, height, fullScreen,
                                                             options.headless, *pump);
    deviceManager = std::make_unique<Karst::DirectX::Manager>();
    deviceReady = CreateDevice();
}

GameApplication::~GameApplication() {
    // An application built later would have replaced the pointer, and must keep it.
    if (application == this) {
        application = nullptr;
    }
}

bool GameApplication::CreateDevice() {
    if (options.headless) {
        deviceManager->AdoptDevice(std::make_unique<Karst::Platform::HeadlessRenderDevice>(width, height));
        return true;
    }
    // Without a desktop window the factory makes nothing, and the manager says so.
    Karst::Platform::GlRenderDeviceFactory factory(windowObject->DesktopWindow(), width, height,
                                                   !options.uncapped);
    if (!deviceManager->CreateDevice(fullScreen, factory, width, height)) {
        return false;
    }
    if (!options.uncapped) {
        std::this_thread::sleep_for(kDeviceSettleTime);
    }
    return true;
}

int GameApplication::Run() {
    // Reached after a failed Open as well as a failed CreateDevice. No service exists yet, and
    // resetting a pointer that is still null does nothing.
    if (!deviceReady) {
        deviceManager.reset();
        windowObject.reset();
        return 1;
    }
    CreateServices();
    // Automated runs count the movie's time in game frames, so they show the same pictures every time.
    auto movie = std::make_unique<Karst::DirectX::Movie::cDSFMovie>(
        options.uncapped ? Karst::DirectX::Movie::cDSFMovie::Timing::GameFrames
                         : Karst::DirectX::Movie::cDSFMovie::Timing::WallClock);
    // Borrowed from the manager, which owns the device. ChooseSceneResolution already needs it,
    // and it is cleared below before the manager goes.
    device = Karst::DirectX::Manager::context.device;
    ChooseSceneResolution();

    Init();
    const bool endedByQuitRequest = RunFrameLoop();
    Uninit();
    automation->Finish(frameCount, endedByQuitRequest);

    movie.reset();
    ReleaseServices();
    device = nullptr;
    deviceManager.reset();
    windowObject.reset();
    return 0;
}

void GameApplication::ChooseSceneResolution() {
    SetResolution(options.renderScale.value_or(1.0f));
    // A graphics card keeps up at full resolution; only the processor's drawing is governed.
    if (Automation::FollowsFrameCosts(options) && device->IsSoftwareRasterizer()) {
        // The budget is 1000 / 30, about 33.3 ms a frame; RunFrameLoop passes each frame's cost to
        // Observe.
        renderScale.emplace(1000.0 / kFramesPerSecond);
    }
}

void GameApplication::SetResolution(float resolution) {
    // The stage and the frame it lands on are drawn alike, so the composite stays texel for pixel.
    Karst::DirectX::Manager::context.sceneResolution = resolution;
    device->SetBackBufferResolution(resolution);
}

void GameApplication::RequestQuit() {
    // The pump is null when Open failed. Posting only queues the message, so the running frame is
    // still presented and recorded before the loop sees it.
    if (pump != nullptr) {
        pump->PostQuit();
    }
}

void GameApplication::CreateServices() {
    Karst::Input::InputDevices* inputDevices = automation->ScriptDevices();
    // With a script, deviceInput stays null and the mouse and joypad manager read the script's
    // devices instead.
    if (inputDevices == nullptr) {
        deviceInput = std::make_unique<Karst::Platform::SdlInputDevices>();
        pump->SetInputDevices(deviceInput.get());
        inputDevices = deviceInput.get();
    }
    // No member owns these services: they are reached through Instance(), so one added here also
    // needs its delete in ReleaseServices.
    new Karst::DirectX::Input::Mouse(*inputDevices);
    new Karst::DirectX::Input::Keyboard();
    new Karst::DirectX::Input::JoypadManager(*inputDevices);
    new Karst::DirectX::Camera::Manager();
    new Karst::DirectX::Sound::XAudioManager(options.mute ? Karst::DirectX::Sound::XAudioManager::Output::Muted
                                                          : Karst::DirectX::Sound::XAudioManager::Output::Device);
    new Karst::DirectX::Texture::ResourceManager();
    new Karst::DirectX::Mesh::ResourceManager();
    new Karst::DirectX::Animation::ResourceManager();
    Karst::DirectX::Input::Mouse::Instance()->Start();
    Karst::DirectX::Camera::Manager::Instance()->Init();
}

void GameApplication::ReleaseServices() {
    Karst::DirectX::Animation::ResourceManager::Instance()->ReleaseAll();
    delete Karst::DirectX::Animation::ResourceManager::Instance();
    Karst::DirectX::Mesh::ResourceManager::Instance()->ReleaseAll();
    delete Karst::DirectX::Mesh::ResourceManager::Instance();
    Karst::DirectX::Texture::ResourceManager::Instance()->ReleaseAll();
    delete Karst::DirectX::Texture::ResourceManager::Instance();
    delete Karst::DirectX::Camera::Manager::Instance();
    delete Karst::DirectX::Sound::XAudioManager::Instance();
    delete Karst::DirectX::Input::JoypadManager::Instance();
    delete Karst::DirectX::Input::Keyboard::Instance();
    delete Karst::DirectX::Input::Mouse::Instance();
    // The pump lives on after the services, so it must drop its pointer before deviceInput is
    // destroyed.
    pump->SetInputDevices(nullptr);
    deviceInput.reset();
}

bool GameApplication::RunFrameLoop() {
    Karst::Platform::SystemClock clock;
    for (;;) {
        Karst::Platform::WindowMessage message;
        if (pump->Peek(message)) {
            if (message.type == Karst::Platform::MessageType::Quit) {
                // With a limit of 3, frames 0, 1 and 2 run, BeforeFrame(3) queues the quit and
                // this returns false. A quit seen at frameCount 2 returns true, and the recording
                // gets its closing Escape.
                return !(options.frameLimit && frameCount >= *options.frameLimit);
            }
            windowObject->HandleMessage(message);
            continue;
        }
        // What was queued must pass through Peek before the frame runs. Asked again for the same
        // frame, BeforeFrame has to return false, or the frame would never start.
        if (automation->BeforeFrame(frameCount, *pump)) {
            continue;
        }
        const Automation::FrameCost cost = RunFrame();
        automation->AfterFrame(frameCount, CurrentSceneName(), cost);
        // Comes after AfterFrame, so the frame's trace and screenshot are done before the back
        // buffer's resolution changes.
        if (renderScale) {
            SetResolution(renderScale->Observe(cost.frameMilliseconds));
        }
        ++frameCount;
        if (!options.uncapped) {
            Karst::Platform::WaitNextFrame(lastFrameTime, kFramesPerSecond, clock);
        }
    }
}

Automation::FrameCost GameApplication::RunFrame() {
    const auto start = std::chrono::steady_clock::now();
    Automation::FrameCost cost;
    Karst::DirectX::Input::Mouse::Instance()->Update();
    Karst::DirectX::Input::JoypadManager::Instance()->Update();
    Karst::DirectX::Camera::Manager::Instance()->Update();
    Update();
    cost.updateMilliseconds = MillisecondsSince(start);
    device->Clear(kClearColour, 1.0f);
    // When BeginScene fails the drawing is skipped, but the frame is still presented, timed and
    // counted.
    if (device->BeginScene()) {
        Draw();
        deviceManager->Draw3D();
        deviceManager->Draw2D();
        deviceManager->DrawFonts();
        device->EndScene();
    }
    // Run keeps the movie alive for the whole loop, so Instance() is used without a null test.
    Karst::DirectX::Movie::cDSFMovie* movie = Karst::DirectX::Movie::cDSFMovie::Instance();
    if (movie->presentEnabled) {
        device->Present();
    } else {
        movie->PresentCurrentFrame(*device);
    }
    // Counted from the same start as the update: 4 ms of update and 20 ms of drawing and present
    // give 4 and 24.
    cost.frameMilliseconds = MillisecondsSince(start);
    return cost;
}
