/*
 * Runs layer switches and nurse calls as two countdowns that Update steps once per frame.
 * RequestLayerMove sets moveFrames to plus or minus 24, the sign holding the direction. StepSwitch
 * then feeds darkening and blur to the depth-of-field shader, and at plus or minus 12 has
 * ChangePlayerLevel move the player. The player's body is hidden when a switch starts and shown
 * again by the first step that finds moveFrames at 0. The nurse call counts nurseCallFrames down
 * from 98 and fires its footsteps at fixed elapsed frames. The shader, effect, camera and sound
 * singletons may be absent; their part is then skipped.
 */
#include "game/layer/layer_effect_manager.hpp"

#include "engine/graphics/camera_manager.hpp"
#include "engine/graphics/depth_of_field.hpp"
#include "engine/graphics/silhouetter.hpp"
#include "engine/input/joypad_manager.hpp"
#include "engine/platform/effect.hpp"
#include "engine/platform/key_codes.hpp"
#include "engine/sound/xaudio_manager.hpp"
#include "game/effect/effect_manager.hpp"
#include "game/element/element_storage.hpp"
#include "game/element/process_wide.hpp"
#include "game/game_state.hpp"
#include "game/layer/terrain_at_feet.hpp"
#include "game/player/player.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

using Karst::DirectX::Shader::DepthOfField;
using Karst::DirectX::Shader::Silhouetter;

constexpr std::int32_t kMidpoint = LayerEffectManager::kSwitchFrames / 2;
/// The whirl starts at the player's middle rather than its feet.
constexpr float kWhirlHeight = 10.0f;
constexpr float kPeakBlurPixels = 30.0f;
// FollowPlayerDepth compares parameter.moveDirection with its own enum of the same values, so both
// places must change together.
constexpr std::int32_t kMoveBackward = 1;
constexpr std::int32_t kMoveForward = 2;

constexpr const char* kNurseCallScreen = "Resource/Texture/Effect/ItemActivate/NurseCall";
constexpr std::int32_t kNurseCallFrameWait = 2;
// Counted in elapsed frames: 8, 34 and 58 match nurseCallFrames at 90, 64 and 40. An entry of 98
// or more would never be reached.
constexpr std::array<std::int32_t, 3> kNurseStepFrames{8, 34, 58};
constexpr int kNurseShakeFrames = 20;
constexpr float kNurseShakeAmplitude = 3.0f;
constexpr const char* kNurseStepSound = "SE_Item_NurseSteps";

Karst::Platform::Effect* DepthEffect() {
    DepthOfField* shader = DepthOfField::Instance();
    return shader != nullptr ? shader->GetEffect() : nullptr;
}

void SetDepthFloat(const char* name, float value) {
    if (Karst::Platform::Effect* effect = DepthEffect()) {
        effect->SetFloat(name, value);
    }
}

void CreateEffect(const EffectRequest& request) {
    if (EffectManager* effects = EffectManager::Instance()) {
        effects->Create(request);
    }
}

CElementStorage* Storage() {
    return ProcessWide<CElementStorage>::Instance();
}

} // namespace

// The pointers are not kept: each shader is reached later through its Instance(), and the
// destructor deletes it the same way.
LayerEffectManager::LayerEffectManager() {
    (new DepthOfField())->Load();
    (new Silhouetter())->Load();
}

LayerEffectManager::~LayerEffectManager() {
    delete Silhouetter::Instance();
    delete EffectManager::Instance();
    delete DepthOfField::Instance();
}

void LayerEffectManager::Update() {
    if (EffectManager* effects = EffectManager::Instance()) {
        effects->Update();
    }
    StepSwitch();
    const auto* joypad = Karst::DirectX::Input::JoypadManager::Instance();
    // Holding the key cannot restart a running call, but it starts the next one as soon as the
    // count is back at 0.
    if (joypad != nullptr && joypad->IsKeyDown(Karst::Input::Key::N)) {
        StartNurseCall();
    }
    if (player != nullptr) {
        SetDepthFloat("g_fActiveDepthZ", player->parameter.position.z);
    }
    // Comes after the key test, so a call started this frame takes its first step, elapsed 0, in
    // the same Update. The count drops after the step, so the last step sees elapsed 97.
    if (nurseCallFrames > 0) {
        StepNurseCall();
        --nurseCallFrames;
    }
}

bool LayerEffectManager::RequestLayerMove(bool backward) {
    if (moveFrames != 0 || player == nullptr) {
        return false;
    }
    const glm::vec3 drawn = player->body.Position();
    // Only a backward switch is tested against terrain. A refusal leaves moveFrames at 0, so the
    // next request is tested afresh.
    if (backward && TerrainAtFeet(player->parameter.depthLevel + 1, glm::vec2(drawn))) {
        if (gameState.stageNumber == kFirstStageNumber) {
            gameState.layerMoveBlocked = true;
        }
        EffectRequest refusal;
        refusal.type = kEffectLayerMoveRefused;
        refusal.position = drawn;
        CreateEffect(refusal);
        return false;
    }
    moveFrames = backward ? kSwitchFrames : -kSwitchFrames;
    EffectRequest whirl;
    whirl.type = backward ? kEffectLayerMoveIn : kEffectLayerMoveOut;
    whirl.position = drawn + glm::vec3(0.0f, kWhirlHeight, 0.0f);
    whirl.scale = player->body.scale.x;
    CreateEffect(whirl);
    player->body.visible = false;
    return true;
}

void LayerEffectManager::StartNurseCall() {
    if (nurseCallFrames > 0) {
        return;
    }
    EffectRequest screen;
    screen.type = kEffectScreenAnimation;
    screen.name = kNurseCallScreen;
    screen.frameWait = kNurseCallFrameWait;
    CreateEffect(screen);
    nurseCallFrames = kNurseCallFrames;
}

void LayerEffectManager::StepSwitch() {
    DepthOfField* shader = DepthOfField::Instance();
    // Runs on every frame without a switch, so a body.visible set to false elsewhere is overridden
    // here.
    if (moveFrames == 0) {
        SetDepthFloat("g_fBlackRatio", 1.0f);
        SetDepthFloat("g_fBlurPixelRange", 0.0f);
        if (shader != nullptr) {
            shader->blurOffset = 0.0f;
        }
        if (player != nullptr) {
            player->body.visible = true;
        }
        return;
    }
    // Tested before the count moves, so it holds once per switch, on the 13th step.
    if (moveFrames == kMidpoint || moveFrames == -kMidpoint) {
        ChangePlayerLevel();
    }
    SetDepthFloat("g_fBlackRatio", 1.0f - DarkeningAt(moveFrames));
    const float blur = BlurAt(moveFrames);
    if (shader != nullptr) {
        shader->blurOffset = blur;
    }
    SetDepthFloat("g_fBlurPixelRange", std::abs(blur));
    moveFrames += moveFrames > 0 ? -1 : 1;
}

// Clamps the level to 0..maxLevel: with a maximum of 3, a backward switch from 3 plays in full but
// stays on 3. The sign of moveFrames gives the direction, so this must run while the count is not
// yet 0.
void LayerEffectManager::ChangePlayerLevel() {
    if (player == nullptr) {
        return;
    }
    CElementStorage* storage = Storage();
    const std::int32_t maxLevel = storage != nullptr ? storage->layerData.maxDepthLevel : 0;
    const float interval = storage != nullptr ? storage->layerData.depthInterval : 1.0f;
    PlayerParameter& parameter = player->parameter;
    if (moveFrames > 0) {
        parameter.depthLevel = std::min(parameter.depthLevel + 1, maxLevel);
        parameter.moveDirection = kMoveBackward;
    } else {
        parameter.depthLevel = std::max(parameter.depthLevel - 1, 0);
        parameter.moveDirection = kMoveForward;
    }
    player->body.drawZ = static_cast<float>(parameter.depthLevel) * interval;
}

// For a backward switch, 24 to 13 give 0, 12 gives 1 and 6 gives 0.5, so the black ratio drops to
// 0 at the level change and climbs back to 1.
float LayerEffectManager::DarkeningAt(std::int32_t frames) {
    const bool darkening = (frames > 0 && frames <= kMidpoint) || (frames < 0 && frames > -kMidpoint);
    return darkening ? static_cast<float>(frames) / static_cast<float>(kMidpoint) : 0.0f;
}

// Half a sine wave over the switch: 6 gives about 21.2 and 12 gives 30. Negative frames mirror the
// sign, which blurOffset keeps and g_fBlurPixelRange drops.
float LayerEffectManager::BlurAt(std::int32_t frames) {
    return kPeakBlurPixels * std::sin(std::numbers::pi_v<float> * static_cast<float>(frames) /
                                      static_cast<float>(kSwitchFrames));
}

void LayerEffectManager::StepNurseCall() {
    const std::int32_t elapsed = kNurseCallFrames - nurseCallFrames;
    auto* camera = Karst::DirectX::Camera::Manager::Instance();
    if (std::find(kNurseStepFrames.begin(), kNurseStepFrames.end(), elapsed) != kNurseStepFrames.end()) {
        if (camera != nullptr) {
            camera->AddShake(kNurseShakeFrames, kNurseShakeAmplitude, glm::vec3(0.0f, 0.0f, 1.0f));
        }
        if (auto* sound = Karst::DirectX::Sound::XAudioManager::Instance()) {
            sound->Play(kNurseStepSound, false, false, "");
        }
    }
    if (camera != nullptr) {
        camera->Update();
    }
}
