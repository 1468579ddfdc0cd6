#include "app/stages/stage1.hpp"

#include "engine/graphics/depth_of_field.hpp"
#include "engine/platform/effect.hpp"
#include "engine/platform/key_codes.hpp"
#include "engine/sound/xaudio_manager.hpp"
#include "game/adversary/check_point.hpp"
#include "game/adversary/enemy.hpp"
#include "game/element/element_drawer.hpp"
#include "game/element/element_storage.hpp"
#include "game/element/family_pass.hpp"
#include "game/element/process_wide.hpp"
#include "game/game_state.hpp"
#include "game/layer/game_camera.hpp"
#include "game/layer/layer.hpp"
#include "game/physics/world_base.hpp"
#include "game/player/player.hpp"
#include "game/player/player_input.hpp"
#include "game/silhouette/item_spawning.hpp"
#include "game/silhouette/silhouette_item.hpp"
#include "game/silhouette/silhouette_material.hpp"
#include "game/silhouette/silhouette_object.hpp"

namespace {

constexpr std::int32_t kMaxDepthLevel = 20;
constexpr float kDepthInterval = 1.0f;
constexpr int kFadeInFrames = 120;
constexpr int kFramesPerSecond = 30;
/// The stage clock counts a second every 60 frames, as the assistant's remarks expect.
constexpr int kFramesPerStageTick = 60;
constexpr const char* kMusic = "BGM_Stage";
/// The dusk pink the levels behind fade into.
constexpr glm::vec4 kBackgroundColour{1.0f, 0.7f, 0.7f, 1.0f};
constexpr int kVisibleLevelsBehind = 10;

CElementStorage& Storage() {
    return *ProcessWide<CElementStorage>::Instance();
}

void SetDepthOfFieldLook() {
    auto* shader = Karst::DirectX::Shader::DepthOfField::Instance();
    if (shader == nullptr || shader->GetEffect() == nullptr) {
        return;
    }
    Karst::Platform::Effect& effect = *shader->GetEffect();
    effect.SetFloat("g_fLayerDistance", kDepthInterval);
    effect.SetVector("g_v4BGColor", kBackgroundColour);
    effect.SetInt("DRAW_BG_LAYER_NUM", kVisibleLevelsBehind);
}

/// Where the developer key makes its air horns: the first level, near the start, small.
constexpr glm::vec3 kDeveloperAirHornPosition{10.0f, 10.0f, 0.0f};
constexpr std::int32_t kDeveloperAirHornLevel = 0;
constexpr float kDeveloperAirHornSize = 1.6f;

/// While the developer holds 1, a fresh air horn every frame.
void SpawnAirHornsWhileDeveloperKeyHeld() {
    if (PlayerInput::IsDeveloperKeyHeld(Karst::Input::Key::Digit1)) {
        SpawnItem("AirHorn", kDeveloperAirHornPosition, kDeveloperAirHornLevel, kDeveloperAirHornSize);
    }
}

} // namespace

Stage1::~Stage1() {
    // The elements' bodies go before the world they live in.
    ProcessWide<CElementDrawer>::Delete();
    ProcessWide<CElementStorage>::Delete();
    world.reset();
}

void Stage1::Init() {
    gameState.stageFrames = 0;
    gameState.stageNumber = kFirstStageNumber;
    gameState.stageOneStarted = true;
    frameCounter = 0;

    world = std::make_unique<Tumble::Physics::World::Base>();
    ProcessWide<CElementDrawer>::Ensure();
    CElementStorage& storage = ProcessWide<CElementStorage>::Ensure();
    storage.layerData.depthInterval = kDepthInterval;
    storage.layerData.maxDepthLevel = kMaxDepthLevel;
    SetDepthOfFieldLook();

    storage.LoadPlacements(kFirstStageNumber);
    storage.CreatePlayer();
    storage.CreateLayers();
    storage.CreateMaterials();
    storage.CreateItemLists();
    storage.CreateSilhouetteObjects();
    storage.CreateCamera();
    storage.CreateEnemies();
    storage.CreateCheckPoints();

    lifeBar.SetUp();
    patientFace.SetUp();
    fades.Select(false, 0);
    if (fades.current != nullptr) {
        fades.current->Init(kFadeInFrames);
    }
    if (auto* sound = Karst::DirectX::Sound::XAudioManager::Instance()) {
        sound->Play(kMusic, true, true, "");
    }
}

void Stage1::Update() {
    if (frameCounter % kFramesPerStageTick == 0) {
        ++gameState.stageFrames;
    }
    ++frameCounter;
    if (fades.current != nullptr) {
        fades.current->Update();
    }
    if (!physicsStepSuppressed) {
        world->Step(static_cast<float>(kFramesPerSecond));
    }
    CElementStorage& storage = Storage();
    storage.player->Update();
    UpdateEach(storage.layers);
    RunFamilyPass(storage.materials);
    RunFamilyPass(storage.items);
    RunFamilyPass(storage.silhouetteObjects);
    storage.camera->Update();
    UpdateAndReap(storage.enemies);
    UpdateAndReap(storage.checkPoints);
    SpawnAirHornsWhileDeveloperKeyHeld();

    lifeBar.Update();
    patientFace.Update();
    if (gameState.patientLife > 0.0f) {
        gameState.patientLife -= 1.0f;
    }
    RunEvents();
}

void Stage1::RunEvents() {
    if (gameState.patientLife <= 0.0f) {
        gameState.gameOver = true;
    }
}

void Stage1::Draw() {
    if (auto* drawer = ProcessWide<CElementDrawer>::Instance()) {
        drawer->DrawAll();
    }
    if (gameState.finalLayerMoveDone) {
        lifeBar.SetVisible(false);
        patientFace.SetVisible(false);
    }
    if (fades.current != nullptr) {
        fades.current->board.Draw();
    }
}

void Stage1::Uninit() {
    if (auto* sound = Karst::DirectX::Sound::XAudioManager::Instance()) {
        sound->Stop(kMusic);
    }
    if (auto* storage = ProcessWide<CElementStorage>::Instance()) {
        storage->UninitAll();
    }
    fades.Release();
}
