#pragma once

#include "engine/input/joypad_manager.hpp"
#include "engine/platform/headless_render_device.hpp"
#include "game/effect/effect_manager.hpp"
#include "game/element/element_drawer.hpp"
#include "game/element/element_storage.hpp"
#include "game/element/process_wide.hpp"
#include "game/game_state.hpp"
#include "game/layer/layer_effect_manager.hpp"
#include "game/physics/body_builders.hpp"
#include "game/physics/collision_filter_table.hpp"
#include "game/physics/contact_kind.hpp"
#include "game/physics/material_body.hpp"
#include "game/physics/world_base.hpp"
#include "game/player/player.hpp"
#include "game/player/player_state_storage.hpp"
#include "tests/engine/graphics/graphics_test_support.hpp"
#include "tests/engine/input/fake_input_devices.hpp"
#include "tests/support/frame_running.hpp"
#include "tests/support/temp_folder.hpp"

#include <box2d/b2_body.h>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

// A small stage for the player: a data folder of its own (the working folder while the stage
// runs), headless graphics, input the test holds by hand, a physics world with ground under the
// start point, the effect and layer-effect managers, and the player made by the storage. One
// frame runs as in play: input, physics step, player update, draw.
class PlayerStage : public FrameRunning<PlayerStage, 600> {
public:
    /// The stage-1 start point lies at (-64, 50); its ground spans x -104..-24 with its top at 0.
    static constexpr float kGroundTop = 0.0f;
    static constexpr float kStartX = -64.0f;

    struct Options {
        /// Ground under the start point.
        bool groundUnderStart = true;
        /// Files written into the data folder before the player is made (path, contents).
        std::vector<std::pair<std::string, std::string>> files;
        std::int32_t stageNumber = kFirstStageNumber;
    };

    PlayerStage() : PlayerStage(Options{}) {}

    explicit PlayerStage(const Options& options) : previousFolder(std::filesystem::current_path()) {
        std::filesystem::create_directories(folder.path / "Resource/CSV/ParamData");
        std::filesystem::create_directories(folder.path / "Resource/CSV/ResourceData");
        WriteFile("Resource/CSV/ResourceData/EffectList.csv", EffectList());
        std::filesystem::copy(std::filesystem::path(QUILLOWBY_SOURCE_DIR) / "Resource/Shader",
                              folder.path / "Resource/Shader");
        for (const auto& [path, contents] : options.files) {
            WriteFile(path, contents);
        }
        std::filesystem::current_path(folder.path);

        ResetGameState();
        gameState.stageNumber = options.stageNumber;
        // The model files are not part of these tests: keep the failed model cached so each
        // state's clip change does not load (and report) it again.
        heldModels.push_back(graphics.animations->Acquire("Player1"));
        heldModels.push_back(graphics.animations->Acquire("Player2"));

        new EffectManager();
        layerEffects = std::make_unique<LayerEffectManager>();
        ProcessWide<CElementDrawer>::Ensure();
        storage = &ProcessWide<CElementStorage>::Ensure();
        storage->layerData.maxDepthLevel = 20;
        if (options.groundUnderStart) {
            AddGround(b2Vec2(kStartX, kGroundTop - 5.0f), b2Vec2(40.0f, 5.0f));
        }
        storage->CreatePlayer();
    }

    virtual ~PlayerStage() {
        CElementStorage::TearDown();
        grounds.clear();
        hazards.clear();
        layerEffects.reset();
        std::filesystem::current_path(previousFolder);
    }

    PlayerStage(const PlayerStage&) = delete;
    PlayerStage& operator=(const PlayerStage&) = delete;

    CPlayer& Player() const { return *storage->player.Get(); }

    /// One frame of play.
    void Frame() {
        joypad.Update();
        world.Step(30.0f);
        Player().Update();
        UpdateFamiliesAfterPlayer();
        ProcessWide<CElementDrawer>::Instance()->DrawAll();
    }

    /// The update passes of the families a derived stage adds, in the stage's order after the
    /// player; nothing here.
    virtual void UpdateFamiliesAfterPlayer() {}

    /// Runs until the player stands on the ground in Idle.
    bool Settle() {
        return RunUntil([this] {
                   return Player().parameter.stateIndex == CPlayerStateStorage::kIdle &&
                          Player().IsOnGround();
               }) > 0;
    }

    /// The state the player's machine runs.
    CElementStateBase<CPlayer>* CurrentState() const { return Player().stateMachine->currentState; }
    /// The state object at an index of the player's storage.
    static CElementStateBase<CPlayer>* StateAt(std::int32_t index) {
        return ProcessWide<CPlayerStateStorage>::Instance()->GetState(index);
    }

    /// Static ground the player stands on: a layer piece at the player's level.
    void AddGround(b2Vec2 centre, b2Vec2 halfSize) {
        auto& ground = grounds.emplace_back(std::make_unique<Tumble::Physics::Module::MaterialBody>());
        Tumble::Physics::BuildBoxBody(*ground, centre, halfSize, Tumble::Physics::FixtureMaterial{},
                                      Tumble::Physics::BodyFlags{true, true});
        ground->ApplyFilter(Tumble::Physics::FilterEntry::kPlayerLevel);
        ground->SetKind(Tumble::Physics::ContactKind::kGround);
    }

    /// An enemy-like sensor box of `kind` that nothing pushes; returns it so a test can remove it.
    Tumble::Physics::Module::MaterialBody&
    AddHazard(b2Vec2 centre, b2Vec2 halfSize, std::int32_t kind = Tumble::Physics::ContactKind::kEnemy) {
        auto& hazard = hazards.emplace_back(std::make_unique<Tumble::Physics::Module::MaterialBody>());
        Tumble::Physics::BuildBoxBody(*hazard, centre, halfSize, Tumble::Physics::FixtureMaterial{},
                                      Tumble::Physics::BodyFlags{true, true});
        hazard->GetFixture(0)->fixture->SetSensor(true);
        hazard->ApplyFilter(Tumble::Physics::FilterEntry::kEnemy);
        hazard->SetKind(kind);
        return *hazard;
    }

    /// The effect requests made so far, as (type, position).
    std::vector<std::pair<std::int32_t, glm::vec3>> Effects() const {
        std::vector<std::pair<std::int32_t, glm::vec3>> made;
        for (const auto& effect : EffectManager::Instance()->Effects()) {
            made.emplace_back(effect->Request().type, effect->Request().position);
        }
        return made;
    }

    /// Whether effect `type` was requested.
    bool HasEffect(std::int32_t type) const {
        for (const auto& [madeType, position] : Effects()) {
            if (madeType == type) {
                return true;
            }
        }
        return false;
    }

    void WriteFile(const std::string& path, const std::string& contents) const {
        std::filesystem::create_directories((folder.path / path).parent_path());
        folder.Write(path, contents);
    }

    /// A file of the data folder, read back.
    std::string ReadFile(const std::string& path) const { return ReadWholeFile(folder.path / path); }

    TempFolder folder;
    FakeInputDevices devices;
    Karst::DirectX::Input::JoypadManager joypad{devices};
    GraphicsServices graphics{std::make_unique<Karst::Platform::HeadlessRenderDevice>(1024, 768)};
    Tumble::Physics::World::Base world;
    std::unique_ptr<LayerEffectManager> layerEffects;
    CElementStorage* storage = nullptr;

private:
    /// One row per list effect (types 8 to 34), without pictures: every request makes an effect
    /// the test can find.
    static std::string EffectList() {
        std::string list = "Folder,Width,Height,Wait,OffsetX,OffsetY,Alpha\n"
                           "string,float,float,float,float,float,float\n";
        for (int row = 0; row < 27; ++row) {
            list += "Missing,1,1,1,0,0,1\n";
        }
        return list;
    }

    std::filesystem::path previousFolder;
    std::vector<Karst::DirectX::Animation::Resource*> heldModels;
    std::list<std::unique_ptr<Tumble::Physics::Module::MaterialBody>> grounds;
    std::list<std::unique_ptr<Tumble::Physics::Module::MaterialBody>> hazards;
};
