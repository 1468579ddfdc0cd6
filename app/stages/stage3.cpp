/*
 * Builds the boss arena and runs it one update at a time: physics, camera framing, elements, HUD,
 * life countdown, end sequence, fade, events. Init has to run before Update, because the storage
 * Update works on is created there. The fight's progress arrives as flags in gameState
 * (backdropRaised, bossBroken, finalLayerMoveDone); they choose the camera's framing, open the
 * deeper levels and start the end sequence.
 */
#include "app/stages/stage3.hpp"

#include "app/scene_sound.hpp"
#include "app/stages/stage1.hpp"
#include "app/stages/stage_hud.hpp"
#include "app/stages/stage_mediator.hpp"
#include "engine/core/random_numbers.hpp"
#include "engine/platform/key_codes.hpp"
#include "game/adversary/boss.hpp"
#include "game/adversary/break_object.hpp"
#include "game/adversary/check_point.hpp"
#include "game/adversary/haribote_base.hpp"
#include "game/effect/effect_manager.hpp"
#include "game/effect/effect_request.hpp"
#include "game/effect/effect_type.hpp"
#include "game/element/element_drawer.hpp"
#include "game/element/element_storage.hpp"
#include "game/element/family_pass.hpp"
#include "game/element/process_wide.hpp"
#include "game/game_state.hpp"
#include "game/layer/game_camera.hpp"
#include "game/layer/layer.hpp"
#include "game/player/player.hpp"
#include "game/player/player_input.hpp"
#include "game/silhouette/silhouette_item.hpp"
#include "game/silhouette/silhouette_material.hpp"

namespace {

/// The arena's four levels; the broken boss opens the rest.
constexpr std::int32_t kArenaDepthLevel = 3;
constexpr std::int32_t kOpenedDepthLevel = 20;
constexpr int kBossFadeInFrames = 120;
constexpr const char* kBossMusic = "BGM_BossStage";
/// The theatre's blue-grey dark the levels behind fade into.
constexpr glm::vec4 kBossBackgroundColour{0.196f, 0.262f, 0.298f, 1.0f};
constexpr std::int32_t kArenaLevelsBehind = 4;
constexpr std::int32_t kOpenedLevelsBehind = 10;

/// Where the camera looks while the broken boss leaves, and after the final layer move.
constexpr glm::vec3 kBrokenBossFraming{0.0f, 180.0f, -120.0f};
constexpr glm::vec3 kFinalFraming{0.0f, 120.0f, -300.0f};

/// The end sequence, counted in stage updates from the final layer move.
constexpr int kCurtainCallFrame = 180;
constexpr int kClosingFadeFrame = 300;
constexpr int kClosingFadeFrames = 60;
constexpr glm::vec3 kCurtainCallPosition{17.0f, 100.0f, 15.0f};

// Without an effect manager nothing is requested, and the caller does not try again.
void RequestCurtainCall() {
    if (EffectManager* effects = EffectManager::Instance()) {
        EffectRequest request;
        request.type = kEffectCurtainCall;
        request.position = kCurtainCallPosition;
        effects->Create(request);
    }
}

} // namespace

void Stage3::Init() {
    gameState.stageFrames = 0;
    gameState.stageNumber = kBossStageNumber;
    gameState.stageOneStarted = false;
    gameState.bossStageStarted = true;
    frameCounter = 0;
    Karst::Random::RestartRandomNumbers();
    endSequenceCounter = 0;

    CElementStorage& storage = world.Build(kArenaDepthLevel);
    storage.LoadPlacements(kBossStageNumber);
    storage.CreatePlayer();
    storage.CreateLayers();
    storage.CreateMaterials();
    storage.CreateItemLists();
    storage.CreateCamera();
    storage.CreateBoss();
    storage.CreateHariboteList();
    storage.CreateCheckPoints();
    storage.CreateBreakObjectList();

    set.SetUp();
    words.SetUpBossStage();
    lifeBar.SetUp();
    patientFace.SetUp();
    fades.Arm(false, kBossFadeInFrames);
    // While this is set, Update skips both the player and the life countdown, so waiting costs no
    // life.
    gameState.playerFrozen = true;
    PlaySceneSound(kBossMusic, true, true);
    SetDepthOfFieldLook(kBossBackgroundColour, kArenaLevelsBehind);
}

void Stage3::Update() {
    CountStageTime();
    // A suppressed update holds back only the physics; the counters and the elements still
    // advance.
    if (!physicsStepSuppressed) {
        world.Step();
    }
    FrameTheCamera();
    CElementStorage& storage = StageStorage();
    if (!gameState.playerFrozen) {
        storage.player->Update();
    }
    UpdateEach(storage.layers);
    RunFamilyPass(storage.materials);
    RunFamilyPass(storage.items);
    storage.camera->Update();
    RunBossPass(storage);
    RunHaribotePass(storage);
    UpdateAndReap(storage.checkPoints);
    UpdateAndReap(storage.breakObjects);
    if (gameState.finalLayerMoveDone) {
        storage.player->body.visible = false;
    }
    // Raises the deepest level from 3 to 20 and the levels drawn behind from 4 to 10; repeating it
    // each update changes nothing further.
    if (gameState.bossBroken) {
        storage.layerData.maxDepthLevel = kOpenedDepthLevel;
        SetVisibleLevelsBehind(kOpenedLevelsBehind);
    }

    words.Update();
    set.Update();
    lifeBar.Update();
    patientFace.Update();
    // Takes one unit per update, so 90 units last 90 updates. A fraction can end below zero (0.5
    // becomes -0.5), which is why the test below is for zero or less.
    if (gameState.patientLife > 0.0f && !gameState.playerFrozen) {
        gameState.patientLife -= 1.0f;
    }
    RunEndSequence();
    if (gameState.patientLife <= 0.0f) {
        gameState.gameOver = true;
    }
    fades.UpdateCurrent();
    // Has to stay last: it may delete this stage, after which no member can be touched.
    RunEvents();
}

void Stage3::FrameTheCamera() const {
    GameCameraParameter& camera = StageStorage().camera->GetParameter();
    // The camera's x never leaves the arena's middle in this stage.
    camera.lockX = 1;
    if (!gameState.backdropRaised && !gameState.finalLayerMoveDone) {
        camera.framingActive = 0;
        return;
    }
    // The later flag wins: once the final layer move is done, its point replaces the broken
    // boss's. With only the backdrop raised, the point keeps the value it had.
    if (gameState.bossBroken) {
        camera.framingPoint = kBrokenBossFraming;
    }
    if (gameState.finalLayerMoveDone) {
        camera.framingPoint = kFinalFraming;
    }
    camera.framingActive = 1;
}

// Counts from 0 in the first update that finds the final layer move done, so the curtain call
// comes 180 updates after that one. effectSpawned keeps it to a single request.
void Stage3::RunEndSequence() {
    if (!gameState.finalLayerMoveDone) {
        return;
    }
    if (endSequenceCounter >= kCurtainCallFrame && !effectSpawned) {
        RequestCurtainCall();
        effectSpawned = true;
        drawStageObjects = false;
    }
    // The counter is tested first, so the fade-out is not armed before 300. Each later update asks
    // again, which leaves the running fade alone until it reports its end.
    if (endSequenceCounter >= kClosingFadeFrame && FadeOutFinished(kClosingFadeFrames)) {
        gameState.stageCleared = true;
    }
    ++endSequenceCounter;
}

void Stage3::RunEvents() {
    if (PlayerInput::IsDeveloperKeyHeld(Karst::Input::Key::F3)) {
        // Changing the stage deletes this one: nothing of it is touched afterwards.
        StageMediator* const stages = mediator;
        // Comes before the change: the next stage's Init runs inside ChangeStage, and a later
        // reset would wipe what it had set.
        ResetGameState();
        stages->ChangeStage(new Stage1(stages));
    }
}

void Stage3::Draw() {
    if (auto* drawer = ProcessWide<CElementDrawer>::Instance()) {
        drawer->DrawAll();
    }
    set.DrawBackdrop();
    DrawStageHud(words, lifeBar, patientFace);
    fades.DrawCurrent();
}

void Stage3::Uninit() {
    // The end sequence clears this flag, which outlives the stage, so it would otherwise stay off
    // for the next one.
    drawStageObjects = true;
    if (auto* storage = ProcessWide<CElementStorage>::Instance()) {
        storage->UninitAll();
    }
    fades.Release();
    StopSceneSound(kBossMusic);
}
