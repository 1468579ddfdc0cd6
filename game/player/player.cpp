#include "game/player/player.hpp"

#include "engine/data/parameter_table.hpp"
#include "engine/graphics/depth_of_field.hpp"
#include "engine/platform/data_paths.hpp"
#include "engine/platform/key_codes.hpp"
#include "game/effect/effect_manager.hpp"
#include "game/effect/effect_request.hpp"
#include "game/element/element_storage.hpp"
#include "game/element/process_wide.hpp"
#include "game/game_state.hpp"
#include "game/physics/contact_kind.hpp"
#include "game/player/chara_scale.hpp"
#include "game/player/layer_switcher.hpp"
#include "game/player/player_input.hpp"
#include "game/player/player_position_log.hpp"
#include "game/player/player_state_storage.hpp"

#include <box2d/b2_body.h>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <set>

namespace {

constexpr glm::vec3 kFirstStageStart{-64.0f, 50.0f, 0.0f};
constexpr glm::vec3 kBossStageStart{14.0f, 10.0f, 0.0f};

constexpr glm::vec2 kHoldSize{14.0f, 14.0f};

constexpr const char* kStartModel = "Player1";
constexpr std::int32_t kStartClip = 0;
/// The depth-of-field pass that draws skinned characters.
constexpr std::int32_t kCharacterDrawPass = 5;

/// The player's scale cell counts tenths.
constexpr float kPlayerScaleUnit = 0.1f;
constexpr float kUnscaled = 1.0f;

/// A respawn counts as having last stepped forward.
constexpr std::int32_t kMovedForward = 2;

/// The blink after getting up: the model is hidden in every fifth update, and the player is
/// invincible until the update after the counter reaches its end (92 updates in all).
constexpr std::int32_t kBlinkEnd = 91;
constexpr std::int32_t kBlinkHiddenEvery = 5;

/// F4 lifts the player this far, body and all.
constexpr float kDeveloperLift = 10.0f;

/// Every 60 frames spent standing count one idle period for the assistant.
constexpr std::int32_t kIdlePeriodFrames = 60;

glm::vec3 StageStart(std::int32_t stageNumber) {
    return stageNumber == kBossStageNumber ? kBossStageStart : kFirstStageStart;
}

/// The model scale of CharaScale.csv (cell 0, in tenths); 1 when the file is missing, and when
/// its cell is not a positive number (with a message).
float LoadCharaScale() {
    const std::optional<float> scale = ParameterTable(kCharaScalePath).Number(0);
    if (!scale) {
        return kUnscaled;
    }
    if (*scale <= 0.0f) {
        std::cerr << "quillowby: " << kCharaScalePath
                  << ": the scale is not positive; the player is drawn unscaled\n";
        return kUnscaled;
    }
    return *scale * kPlayerScaleUnit;
}

bool IsStanding(std::int32_t stateIndex) {
    return stateIndex == CPlayerStateStorage::kIdle || stateIndex == CPlayerStateStorage::kHold;
}

} // namespace

CPlayer::CPlayer() {
    hold.holdSize = kHoldSize;
}

CPlayer::~CPlayer() {
    RemoveFromDrawer();
    LeaveLayerEffects();
}

void CPlayer::SpawnSetup() {
    parameter.position = StageStart(gameState.stageNumber);
    const auto logged = ReadPlayerPositionLog(Karst::Platform::ReadableDataFile(kPlayerPosLogPath));
    if (logged && logged->logSpawn != 0.0f) {
        parameter.position = logged->position;
        parameter.depthLevel = logged->depthLevel;
        logSpawn = logged->logSpawn;
    }
    parameter.stateIndex = CPlayerStateStorage::kIdle;
}

void CPlayer::Init() {
    LoadModel();
    BuildPlayerBody();
    body.syncRotation = false;
    if (b2Body* physics = body.GetBody()) {
        physics->SetFixedRotation(true);
        physics->ResetMassData();
    }
    body.SetKind(Tumble::Physics::ContactKind::kPlayer);
    StartStateMachine();
    AddToDrawer();
    RegisterWithLayerEffects();
}

void CPlayer::LoadModel() {
    body.Load(kStartModel);
    body.ChangeAnimation(kStartClip);
    if (body.controllerRecord) {
        body.controllerRecord->loop = false;
    }
    body.shader = Karst::DirectX::Shader::DepthOfField::Instance();
    body.drawPass = kCharacterDrawPass;
    const float scale = LoadCharaScale();
    body.SetScale(scale, scale, scale);
    // The model stands at the spawn point from the start, so the first update (before any draw)
    // publishes that point rather than the origin, and a logged start keeps its depth.
    body.drawZ = parameter.position.z;
    body.SetPosition(parameter.position);
}

void CPlayer::StartStateMachine() {
    stateMachine = std::make_unique<CElementStateMachine<CPlayer>>(this);
    stateMachine->Start(EnsureStateStorage<CPlayerStateStorage>().GetState(parameter.stateIndex));
}

void CPlayer::Uninit() {
    const glm::vec3 model = body.Position();
    if (const auto file = Karst::Platform::WritableDataFile(kPlayerPosLogPath)) {
        WritePlayerPositionLog(
            PlayerPositionLog{glm::vec3(model.x, model.y + kPlayerPositionLogLift, model.z),
                              parameter.depthLevel, logSpawn},
            *file);
    }
}

void CPlayer::Update() {
    if (body.Position().y < kFallOutHeight) {
        Respawn();
        RequestEffect(kEffectPlayerRespawn);
    }
    UpdateBlink();
    if (parameter.stateIndex != CPlayerStateStorage::kRideOn) {
        StopHorizontally();
    }
    if (stateMachine) {
        stateMachine->Update();
    }
    parameter.position = body.Position();
    if (PlayerInput::IsDeveloperKeyHeld(Karst::Input::Key::F4)) {
        LiftForDeveloper();
    }
    if (parameter.stateIndex == CPlayerStateStorage::kRideOn) {
        return;
    }
    gameState.playerPosition = parameter.position;
    CountIdleTime();
}

void CPlayer::UpdateBlink() {
    if (!parameter.invincible) {
        return;
    }
    if (blinkFrames < kBlinkEnd) {
        ++blinkFrames;
        body.visible = blinkFrames % kBlinkHiddenEvery != 0;
        return;
    }
    parameter.invincible = 0;
    blinkFrames = 0;
}

void CPlayer::StopHorizontally() {
    SetVelocity(glm::vec2(0.0f, GetVelocity().y));
}

void CPlayer::LiftForDeveloper() {
    body.Destroy();
    parameter.position.y += kDeveloperLift;
    BuildPlayerBody();
}

void CPlayer::CountIdleTime() {
    if (!IsStanding(parameter.stateIndex)) {
        idleFrames = 0;
        gameState.idlePeriods = 0;
        return;
    }
    ++idleFrames;
    if (idleFrames > 0 && idleFrames % kIdlePeriodFrames == 0) {
        ++gameState.idlePeriods;
    }
}

void CPlayer::Draw() {
    body.Draw();
}

void CPlayer::Respawn() {
    // The state machine goes on in the state it is in, so its index must go on too: a spawn
    // set-up would otherwise report a falling (or carrying) player as standing.
    const std::int32_t runningState = parameter.stateIndex;
    SpawnSetup();
    parameter.stateIndex = runningState;
    body.Destroy();
    parameter.position = gameState.respawnPosition;
    body.drawZ = parameter.position.z;
    parameter.depthLevel = gameState.respawnLayer;
    parameter.moveDirection = kMovedForward;
    BuildPlayerBody();
}

glm::vec2 CPlayer::GetVelocity() const {
    if (const b2Body* physics = body.GetBody()) {
        const b2Vec2 velocity = physics->GetLinearVelocity();
        return glm::vec2(velocity.x, velocity.y);
    }
    return glm::vec2(0.0f);
}

void CPlayer::SetVelocity(glm::vec2 velocity) {
    if (b2Body* physics = body.GetBody()) {
        physics->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
    }
}

bool CPlayer::ChangeState(std::int32_t index) {
    CElementStateBase<CPlayer>* state = EnsureStateStorage<CPlayerStateStorage>().GetState(index);
    if (state == nullptr || !stateMachine) {
        static std::set<std::int32_t> reported;
        if (reported.insert(index).second) {
            std::cerr << "quillowby: the player has no state " << index << "; it stays in its state\n";
        }
        return false;
    }
    stateMachine->ChangeState(state);
    return true;
}

// The layer switcher is the one place outside the player that moves it between levels; these
// functions are the player's only links to it.
void CPlayer::RegisterWithLayerEffects() {
    if (LayerSwitcher* switcher = LayerSwitcher::Instance()) {
        switcher->player = this;
    }
}

void CPlayer::RequestLayerMove(bool backward) {
    parameter.layerMoveRequested = 1;
    if (LayerSwitcher* switcher = LayerSwitcher::Instance()) {
        switcher->RequestLayerMove(backward);
    }
}

void CPlayer::LeaveLayerEffects() {
    LayerSwitcher* switcher = LayerSwitcher::Instance();
    if (switcher != nullptr && switcher->player == this) {
        switcher->player = nullptr;
    }
}

void CPlayer::RequestEffect(EffectType type) const {
    if (EffectManager* effects = EffectManager::Instance()) {
        EffectRequest request;
        request.type = type;
        request.position = parameter.position;
        effects->Create(request);
    }
}

void CPlayer::PlayAnimation(const std::string& resource, std::int32_t clip, bool looping) {
    body.Load(resource);
    body.ChangeAnimation(clip);
    if (body.controllerRecord) {
        body.controllerRecord->loop = looping;
    }
}

void CPlayer::Face(bool left) {
    constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2.0f;
    constexpr float kThreeQuarterTurn = 3.0f * kQuarterTurn;
    parameter.facingLeft = left ? 1 : 0;
    body.SetRotation(glm::vec3(0.0f, left ? kQuarterTurn : kThreeQuarterTurn, 0.0f));
}

CPlayer* RunningPlayer() {
    const CElementStorage* storage = ProcessWide<CElementStorage>::Instance();
    return storage != nullptr ? storage->player.Get() : nullptr;
}
