#pragma once

#include "app/scene_manager.hpp"
#include "app/scenes/stage_select_scene.hpp"
#include "engine/graphics/camera_manager.hpp"
#include "engine/input/joypad_manager.hpp"
#include "engine/platform/headless_render_device.hpp"
#include "engine/platform/key_codes.hpp"
#include "engine/sound/xaudio_manager.hpp"
#include "game/game_state.hpp"
#include "tests/app/scenes/quit_counting_mediator.hpp"
#include "tests/engine/graphics/graphics_test_support.hpp"
#include "tests/engine/input/fake_input_devices.hpp"
#include "tests/support/frame_running.hpp"

#include <filesystem>
#include <gtest/gtest.h>

// The title run through a scene manager as the game runs it, headless, on the game's own data
// (which it only reads), with a keyboard and a controller the test sets by hand.
class TitleRunning : public ::testing::Test, public FrameRunning<TitleRunning, 600> {
public:
    void Frame() {
        joypad.Update();
        camera.Update();
        scenes.Update();
        scenes.Draw();
    }

protected:
    using SoundOutput = Karst::DirectX::Sound::XAudioManager::Output;

    explicit TitleRunning(SoundOutput output = SoundOutput::Muted) : sound(output) { camera.Init(); }
    ~TitleRunning() override { std::filesystem::current_path(previousFolder); }

    void SetUp() override { scenes.Start(new StageSelectScene(&mediator)); }
    void TearDown() override { scenes.End(); }

    /// The running title, or null once another scene runs.
    StageSelectScene* Title() const { return dynamic_cast<StageSelectScene*>(scenes.Current()); }

    /// Holds the key for one frame, then lets go of it.
    void Tap(int keyCode) {
        keys.Hold(keyCode);
        Frame();
        keys.Release(keyCode);
    }

    /// Runs the intro until the main menu answers a press; false if it never does.
    bool ReachMainMenu() {
        return RunUntil([this] { return Title()->mainMenu.IsMoveLatched(); }) > 0;
    }
    /// From the main menu, starts and waits until the close-up menu answers a press.
    bool ReachCloseUpMenu() {
        if (!ReachMainMenu()) {
            return false;
        }
        Tap(Karst::Input::Key::Space);
        return RunUntil([this] { return Title()->closeUpMenu.IsMoveLatched(); }) > 0;
    }

    static std::filesystem::path EnterDataRoot() {
        std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(QUILLOWBY_DATA_ROOT);
        return previous;
    }

    std::filesystem::path previousFolder = EnterDataRoot();
    GraphicsServices services{std::make_unique<Karst::Platform::HeadlessRenderDevice>(1024, 768)};
    Karst::DirectX::Camera::Manager camera;
    FakeInputDevices keys;
    Karst::DirectX::Input::JoypadManager joypad{keys};
    Karst::DirectX::Sound::XAudioManager sound;
    SceneManager scenes;
    QuitCountingMediator mediator{scenes};
};
