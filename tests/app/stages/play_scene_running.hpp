#pragma once

#include "app/scene_manager.hpp"
#include "app/scenes/play_scene.hpp"
#include "app/stages/stage_manager.hpp"
#include "engine/graphics/camera_manager.hpp"
#include "engine/input/joypad_manager.hpp"
#include "engine/platform/headless_render_device.hpp"
#include "engine/sound/xaudio_manager.hpp"
#include "game/element/element_storage.hpp"
#include "game/element/process_wide.hpp"
#include "game/game_state.hpp"
#include "tests/engine/graphics/graphics_test_support.hpp"
#include "tests/engine/input/fake_input_devices.hpp"
#include "tests/support/frame_running.hpp"
#include "tests/support/scratch_data_root.hpp"
#include "tests/support/temp_folder.hpp"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

// The engine services a play scene runs on, headless, reading the game's own data, with a
// keyboard the test holds keys on.
class PlayServices : public ::testing::Test {
protected:
    PlayServices() {
        ResetGameState();
        // Outlives the game state's reset: a test that ends inside the boss stage's end
        // sequence must not leave the next one drawing nothing.
        drawStageObjects = true;
        camera.Init();
    }
    ~PlayServices() override { std::filesystem::current_path(previousFolder); }

    static std::filesystem::path EnterDataRoot(const TempFolder& scratch) {
        std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(MirrorDataRoot(scratch.path));
        return previous;
    }

    // First, so every service below reads the game's data, and a stage's end writes into a copy.
    TempFolder scratch;
    std::filesystem::path previousFolder = EnterDataRoot(scratch);
    GraphicsServices services{std::make_unique<Karst::Platform::HeadlessRenderDevice>(1024, 768)};
    Karst::DirectX::Camera::Manager camera;
    FakeInputDevices keys;
    Karst::DirectX::Input::JoypadManager joypad{keys};
    Karst::DirectX::Sound::XAudioManager sound{Karst::DirectX::Sound::XAudioManager::Output::Muted};
};

// Scenes run through a scene manager as the game runs them, one frame at a time: the input is
// read, then the scene updates and draws.
class SceneRunning : public PlayServices, public FrameRunning<SceneRunning, 2000> {
public:
    void Frame() {
        joypad.Update();
        scenes.Update();
        scenes.Draw();
    }

protected:
    void TearDown() override { scenes.End(); }

    /// The class name of the running scene; empty while none runs.
    std::string Current() const {
        const SceneBase* scene = scenes.Current();
        return scene != nullptr ? scene->Name() : std::string();
    }
    /// Runs frames until the scene called `name` runs; the frames that took, or -1.
    int FramesUntil(const std::string& name) {
        return RunUntil([&] { return Current() == name; });
    }

    SceneManager scenes;
};

// The play scene, started on a stage.
class PlaySceneRunning : public SceneRunning {
protected:
    /// Starts the play scene on the stage of that number.
    void StartPlay(std::int32_t stageNumber) {
        gameState.stageNumber = stageNumber;
        scenes.Start(new PlayScene(&scenes));
    }

    /// The running stage as Stage, or null when another stage (or none) runs.
    template <typename Stage>
    Stage* Running() const {
        const auto* play = dynamic_cast<const PlayScene*>(scenes.Current());
        return play != nullptr ? dynamic_cast<Stage*>(play->stageManager.Current()) : nullptr;
    }
    static CElementStorage& Storage() { return *ProcessWide<CElementStorage>::Instance(); }
};

// The play scene on the first stage, as a new game starts it.
class StageOne : public PlaySceneRunning {
protected:
    void SetUp() override { StartPlay(kFirstStageNumber); }
};

// The play scene on the boss stage, as the developer's start option begins it.
class BossStage : public PlaySceneRunning {
protected:
    void SetUp() override { StartPlay(kBossStageNumber); }
};
