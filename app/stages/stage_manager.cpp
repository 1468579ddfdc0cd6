#include "app/stages/stage_manager.hpp"

#include "app/stages/stage1.hpp"
#include "app/stages/stage3.hpp"
#include "engine/graphics/camera_manager.hpp"
#include "engine/graphics/depth_of_field.hpp"
#include "engine/graphics/device_manager.hpp"
#include "engine/platform/render_device.hpp"
#include "game/effect/effect_manager.hpp"
#include "game/element/element_drawer.hpp"
#include "game/element/process_wide.hpp"
#include "game/game_state.hpp"
#include "game/layer/layer_effect_manager.hpp"

#include <cmath>
#include <numbers>

namespace {

using Karst::DirectX::Shader::DepthOfField;

/// Where a stage's background hangs: its corners before widening, its depth and its picture.
struct BackgroundPlacement {
    glm::vec2 topLeft;
    glm::vec2 bottomRight;
    float z;
    const char* texture;
};

constexpr BackgroundPlacement kStageOneBackground{
    {-90.0f, 400.0f}, {1000.0f, -50.0f}, 50.0f, "Resource/Stage/Stage1/BG.png"};
constexpr BackgroundPlacement kBossStageBackground{
    {-190.0f, 320.0f}, {223.0f, -83.0f}, 40.0f, "Resource/Stage/Boss1/BOSShaikei.png"};

/// The background of a stage, or null for a number that names no stage.
const BackgroundPlacement* BackgroundOf(std::int32_t stageNumber) {
    switch (stageNumber) {
    case kFirstStageNumber:
        return &kStageOneBackground;
    case kBossStageNumber:
        return &kBossStageBackground;
    default:
        return nullptr;
    }
}
/// The camera's field of view is pi/4: the background grows by its distance times tan(pi/4)
/// on every side so its edges stay out of sight.
constexpr float kViewSlope = std::numbers::pi_v<float> / 4.0f;

/// A switch's step after which the stage gets its one update: one frame before the level changes.
constexpr float kHalfSwitch = 0.5f;

bool SwitchRunning() {
    const auto* layerEffects = LayerEffectManager::Instance();
    return layerEffects != nullptr && layerEffects->moveFrames != 0;
}

void SetSwitchFlag() {
    if (DepthOfField* shader = DepthOfField::Instance()) {
        shader->layerMoveFlag = SwitchRunning();
    }
}

void DrawEffectsBeforeCapture(EffectManager& effects, bool captured) {
    Karst::Platform::RenderDevice* device = Karst::DirectX::Manager::context.device;
    // The capture clears the back buffer before its picture goes there, so what the effects draw
    // now is never seen: they still draw, since drawing advances their flip-books, but a
    // software renderer is spared a full-screen whirl for nothing.
    const bool discarded = captured && device != nullptr;
    if (discarded) {
        device->SetDrawingDiscarded(true);
    }
    effects.Draw();
    if (discarded) {
        device->SetDrawingDiscarded(false);
    }
}

} // namespace

StageManager::~StageManager() {
    EndStage();
}

void StageManager::Start() {
    if (EffectManager* effects = EffectManager::Instance()) {
        effects->Clear();
    }
    if (gameState.stageNumber == kFirstStageNumber) {
        stage = std::make_unique<Stage1>(this);
    } else if (gameState.stageNumber == kBossStageNumber) {
        stage = std::make_unique<Stage3>(this);
    }
    PlaceBackground();
}

void StageManager::ChangeStage(StageBase* next) {
    // The leaving stage is usually the caller: after this it no longer exists.
    EndStage();
    stage.reset(next);
    if (stage) {
        stage->Init();
    }
    PlaceBackground();
}

void StageManager::Update() {
    LayerEffectManager* layerEffects = LayerEffectManager::Instance();
    if (layerEffects == nullptr) {
        return;
    }
    layerEffects->Update();
    if (layerEffects->moveFrames == 0 && layerEffects->nurseCallFrames <= 0 && stage) {
        stage->Update();
    }
    const float switchProgress =
        static_cast<float>(layerEffects->moveFrames) / static_cast<float>(LayerEffectManager::kSwitchFrames);
    if ((switchProgress == kHalfSwitch || switchProgress == -kHalfSwitch) && stage) {
        stage->physicsStepSuppressed = true;
        StageBase* updated = stage.get();
        updated->Update();
        // The update may have changed the stage; only a stage still running is told.
        if (stage.get() == updated) {
            stage->physicsStepSuppressed = false;
        }
    }
}

void StageManager::Draw() {
    if (auto* devices = Karst::DirectX::Manager::Instance()) {
        devices->SetNormalBlendMode();
    }
    DepthOfField* shader = DepthOfField::Instance();
    if (EffectManager* effects = EffectManager::Instance(); effects != nullptr && effects->Count() != 0) {
        DrawEffectsBeforeCapture(*effects, shader != nullptr && shader->GetEffect() != nullptr);
    }
    SetSwitchFlag();
    if (shader != nullptr) {
        shader->BeginCapture();
    }
    // Marked before the background, so the background costs nothing where terrain hides it.
    if (auto* drawer = ProcessWide<CElementDrawer>::Instance(); drawer != nullptr && stage) {
        drawer->MarkCovers();
    }
    background.Draw();
    if (stage) {
        stage->Draw();
    }
    SetSwitchFlag();
    if (shader != nullptr) {
        shader->EndCapture();
    }
}

void StageManager::EndStage() {
    if (stage) {
        stage->Uninit();
        stage.reset();
    }
}

void StageManager::PlaceBackground() {
    const BackgroundPlacement* found = BackgroundOf(gameState.stageNumber);
    if (found == nullptr) {
        return;
    }
    const BackgroundPlacement& placement = *found;
    const auto* camera = Karst::DirectX::Camera::Manager::Instance();
    const float eyeZ = camera != nullptr ? camera->eye.z : 0.0f;
    const float widen = (placement.z - eyeZ) * std::tan(kViewSlope);
    const glm::vec2 topLeft = placement.topLeft + glm::vec2(-widen, widen);
    const glm::vec2 bottomRight = placement.bottomRight + glm::vec2(widen, -widen);
    Karst::DirectX::Primitive::BoardSizeRecord size;
    size.halfWidth = std::abs(topLeft.x - bottomRight.x) * 0.5f;
    size.halfHeight = std::abs(topLeft.y - bottomRight.y) * 0.5f;
    const glm::vec3 centre((topLeft + bottomRight) * 0.5f, placement.z);
    background.CreateBoard(placement.texture, size, centre, 0, 0.0f);
    background.autoDraw = false;
    background.shader = DepthOfField::Instance();
}
