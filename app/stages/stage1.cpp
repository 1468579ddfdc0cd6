/*
 * Builds the first stage, runs it frame by frame and hands over to Stage3. Each Update goes
 * through physics, the world's elements, the HUD and finally the events, which come last because a
 * stage change there deletes this object. What outlives the stage, such as life, karma and the
 * goal flag, is kept in the shared game state.
 */
#include "app/stages/stage1.hpp"

#include "app/scene_sound.hpp"
#include "app/stages/stage3.hpp"
#include "app/stages/stage_hud.hpp"
#include "app/stages/stage_mediator.hpp"
#include "engine/core/random_numbers.hpp"
#include "engine/platform/key_codes.hpp"
#include "game/adversary/check_point.hpp"
#include "game/adversary/enemy.hpp"
#include "game/element/element_drawer.hpp"
#include "game/element/element_storage.hpp"
#include "game/element/family_pass.hpp"
#include "game/element/process_wide.hpp"
#include "game/game_state.hpp"
#include "game/layer/game_camera.hpp"
#include "game/layer/layer.hpp"
#include "game/player/player.hpp"
#include "game/player/player_input.hpp"
#include "game/silhouette/item_spawning.hpp"
#include "game/silhouette/silhouette_item.hpp"
#include "game/silhouette/silhouette_material.hpp"
#include "game/silhouette/silhouette_object.hpp"

namespace {

constexpr std::int32_t kMaxDepthLevel = 20;
constexpr int kFadeInFrames = 120;
/// The goal's fade to the boss stage.
constexpr int kGoalFadeFrames = 60;
constexpr const char* kMusic = "BGM_Stage";
/// The dusk pink the levels behind fade into.
constexpr glm::vec4 kBackgroundColour{1.0f, 0.7f, 0.7f, 1.0f};
constexpr std::int32_t kVisibleLevelsBehind = 10;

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

void EndGameWhenThePatientsLifeIsOut() {
    if (gameState.patientLife <= 0.0f) {
        gameState.gameOver = true;
    }
}

} // namespace

void Stage1::Init() {
    gameState.stageFrames = 0;
    gameState.stageNumber = kFirstStageNumber;
    gameState.stageOneStarted = true;
    frameCounter = 0;
    // Done before the world is built, so random numbers drawn while creating it come after the
    // restart.
    Karst::Random::RestartRandomNumbers();

    // Build comes first because it returns the storage that the calls below fill.
    CElementStorage& storage = world.Build(kMaxDepthLevel);
    storage.LoadPlacements(kFirstStageNumber);
    storage.CreatePlayer();
    storage.CreateLayers();
    storage.CreateMaterials();
    storage.CreateItemLists();
    storage.CreateSilhouetteObjects();
    storage.CreateCamera();
    storage.CreateEnemies();
    storage.CreateCheckPoints();

    words.SetUpFirstStage();
    lifeBar.SetUp();
    patientFace.SetUp();
    fades.Arm(false, kFadeInFrames);
    PlaySceneSound(kMusic, true, true);
    SetDepthOfFieldLook(kBackgroundColour, kVisibleLevelsBehind);
}

void Stage1::Update() {
    CountStageTime();
    fades.UpdateCurrent();
    // Suppressing the step stops only the physics; the player, the layers, the enemies and the HUD
    // are still updated.
    if (!physicsStepSuppressed) {
        world.Step();
    }
    CElementStorage& storage = StageStorage();
    storage.player->Update();
    UpdateEach(storage.layers);
    RunFamilyPass(storage.materials);
    RunFamilyPass(storage.items);
    RunFamilyPass(storage.silhouetteObjects);
    storage.camera->Update();
    UpdateAndReap(storage.enemies);
    UpdateAndReap(storage.checkPoints);
    SpawnAirHornsWhileDeveloperKeyHeld();

    // The order matters within the frame: a remark chosen here changes the karma, and the life bar
    // clamps the life, before the face reads both.
    words.Update();
    lifeBar.Update();
    patientFace.Update();
    // The drain follows the HUD, so the bar shows the life from before it. A life of 0.5 drops to
    // -0.5, which RunEvents still catches in the same frame because it tests for zero or less.
    if (gameState.patientLife > 0.0f) {
        gameState.patientLife -= 1.0f;
    }
    RunEvents();
}

void Stage1::RunEvents() {
    // Changing the stage deletes this one: after it only the mediator copied here and the game
    // state are touched.
    StageMediator* const stages = mediator;
    // While the goal flag is set, words.Update has already saved the remark records to the game
    // state in this frame, before the stage can change.
    if (gameState.stageGoalReached) {
        if (FadeOutFinished(kGoalFadeFrames)) {
            goalFadeFinished = true;
        }
        if (goalFadeFinished) {
            stages->ChangeStage(new Stage3(stages));
            gameState.stageNumber = kBossStageNumber;
            // Cleared so that the next stage does not start with its goal already reached.
            gameState.stageGoalReached = false;
            // The return below skips the check at the end of the method, so a life that runs out
            // in the very frame of the change is caught here.
            EndGameWhenThePatientsLifeIsOut();
            return;
        }
    }
    if (PlayerInput::IsDeveloperKeyHeld(Karst::Input::Key::F3)) {
        // The reset comes before Stage3 is made, so the jump starts the boss stage from a fresh
        // game state.
        ResetGameState();
        stages->ChangeStage(new Stage3(stages));
        return;
    }
    EndGameWhenThePatientsLifeIsOut();
}

void Stage1::Draw() {
    // Without a drawer only the world is left out; the HUD and then the fade are still drawn.
    if (auto* drawer = ProcessWide<CElementDrawer>::Instance()) {
        drawer->DrawAll();
    }
    DrawStageHud(words, lifeBar, patientFace);
    fades.DrawCurrent();
}

void Stage1::Uninit() {
    StopSceneSound(kMusic);
    // The storage may be gone by now; the music is stopped and the fades are released either way.
    if (auto* storage = ProcessWide<CElementStorage>::Instance()) {
        storage->UninitAll();
    }
    fades.Release();
}
