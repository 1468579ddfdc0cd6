#pragma once

#include "engine/graphics/camera_manager.hpp"
#include "engine/graphics/depth_of_field.hpp"
#include "engine/input/joypad_manager.hpp"
#include "engine/platform/headless_render_device.hpp"
#include "engine/platform/input_devices.hpp"
#include "game/effect/effect_manager.hpp"
#include "game/element/element_drawer.hpp"
#include "game/element/element_storage.hpp"
#include "game/element/process_wide.hpp"
#include "game/game_state.hpp"
#include "game/layer/layer.hpp"
#include "game/layer/layer_effect_manager.hpp"
#include "game/physics/world_base.hpp"
#include "game/player/player.hpp"
#include "tests/engine/graphics/graphics_test_support.hpp"
#include "tests/support/temp_folder.hpp"

#include <box2d/b2_fixture.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// Keys the test holds down, read by the joypad manager like a keyboard.
class HeldKeys final : public Karst::Input::InputDevices {
public:
    void ReadKeyboard(Karst::Input::KeyStateArray& keyState) override {
        for (int key = 0; key < static_cast<int>(keyState.size()); ++key) {
            if (held[static_cast<std::size_t>(key)]) {
                keyState[static_cast<std::size_t>(key)] = Karst::Input::kDownBit;
            }
        }
    }
    bool ReadController(Karst::Input::JoyState&) override { return false; }
    bool ReadMouse(Karst::Input::MouseState&) override { return false; }

    std::array<bool, 256> held{};
};

// A stage reduced to what layer switching needs: the headless graphics services, the camera,
// a physics world, the element storage with a player that stands where the test puts it (no
// body of its own), terrain pieces from outline files written by the test, and the layer-effect
// manager with its shaders read from the game's own effect files.
class LayerStage : public ::testing::Test {
protected:
    // A 2 x 2 square outline centred on its piece's position (outline files are at 1/6 scale).
    static constexpr const char* kSquareOutline = "v -0.1666667 -0.1666667 0\n"
                                                  "v 0.1666667 -0.1666667 0\n"
                                                  "v 0.1666667 0.1666667 0\n"
                                                  "v -0.1666667 0.1666667 0\n";

    void SetUp() override {
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(folder.path);
        std::filesystem::create_directories("Resource/Shader");
        std::filesystem::create_directories("Resource/CSV/ParamData");
        for (const char* effectFile : {"DepthOfField.fx", "Silhouetter.fx"}) {
            std::filesystem::copy_file(std::filesystem::path(QUILLOWBY_SOURCE_DIR) / "Resource/Shader" /
                                           effectFile,
                                       std::filesystem::path("Resource/Shader") / effectFile);
        }
        folder.Write("square.obj", kSquareOutline);
        ResetGameState();
        cameraManager = std::make_unique<Karst::DirectX::Camera::Manager>();
        cameraManager->Init();
        joypad = std::make_unique<Karst::DirectX::Input::JoypadManager>(keys);
        world = std::make_unique<Tumble::Physics::World::Base>();
        storage = &ProcessWide<CElementStorage>::Ensure();
        ProcessWide<CElementDrawer>::Ensure();
        storage->layerData.maxDepthLevel = 20;
        storage->layerData.depthInterval = 1.0f;
        storage->player.Adopt(std::make_unique<CPlayer>());
        player = storage->player.Get();
        layerEffects = std::make_unique<LayerEffectManager>();
        new EffectManager();
        layerEffects->player = player;
    }

    void TearDown() override {
        layerEffects.reset();
        CElementStorage::TearDown();
        world.reset();
        joypad.reset();
        cameraManager.reset();
        std::filesystem::current_path(previousFolder);
    }

    /// Adds a 2 x 2 square piece of level at (x, y) to the placements.
    void PlaceSquare(std::int32_t level, float x, float y) {
        ObjectPlacementRow row;
        row.type = "Layer";
        row.resourcePaths = {"square.png"};
        row.polygonPath = "square.obj";
        row.layer = level;
        row.x = x / kPlacementTenthsToWorldUnits;
        row.y = y / kPlacementTenthsToWorldUnits;
        storage->placements.objects.push_back(row);
    }

    /// Puts the player's drawn position at (x, y) on level.
    void StandPlayer(std::int32_t level, float x, float y) {
        player->parameter.depthLevel = level;
        player->body.SetPosition(glm::vec3(x, y, static_cast<float>(level)));
    }

    CLayer& Layer(std::size_t index) {
        std::size_t at = 0;
        for (CLayer* layer : *storage->layers) {
            if (at++ == index) {
                return *layer;
            }
        }
        throw std::out_of_range("no such layer");
    }

    /// The collision filter entry a piece's edges have (category bit 1 << entry).
    static int FilterEntryOf(const CLayer& layer) {
        const auto& fixtures = layer.outlineBody.GetFixtures();
        const std::uint16_t category = fixtures.back()->fixture->GetFilterData().categoryBits;
        int entry = 0;
        while ((1u << entry) != category && entry < 16) {
            ++entry;
        }
        return entry;
    }

    float DepthParameter(const char* name) const {
        auto* shader = Karst::DirectX::Shader::DepthOfField::Instance();
        return shader->GetEffect()->GetFloat(name).value_or(-1.0f);
    }

    TempFolder folder;
    std::filesystem::path previousFolder;
    GraphicsServices services{std::make_unique<Karst::Platform::HeadlessRenderDevice>(1024, 768)};
    std::unique_ptr<Karst::DirectX::Camera::Manager> cameraManager;
    HeldKeys keys;
    std::unique_ptr<Karst::DirectX::Input::JoypadManager> joypad;
    std::unique_ptr<Tumble::Physics::World::Base> world;
    CElementStorage* storage = nullptr;
    CPlayer* player = nullptr;
    std::unique_ptr<LayerEffectManager> layerEffects;
};
