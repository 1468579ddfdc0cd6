/*
 * Starts the look and sound of a layer switch by sending two more requests to the effect manager
 * from inside its own Init. Those effects do the showing, while this one only lives out its
 * frames.
 */
#include "game/effect/layer_move_effect.hpp"

#include "engine/sound/xaudio_manager.hpp"
#include "game/effect/effect_manager.hpp"

namespace {

constexpr std::int32_t kLayerMoveLife = 60;
/// The squash lasts exactly as long as the switch.
constexpr std::int32_t kSquashFrames = 24;
constexpr const char* kPlayerMeshName = "Player";
constexpr const char* kWhirlIn = "Resource/Texture/Effect/LayerMoveIn";
constexpr const char* kWhirlOut = "Resource/Texture/Effect/LayerMoveOut";
constexpr const char* kSwitchSound = "SE_Player_Layer_Move_Succes";

} // namespace

void LayerMoveEffect::Init(const EffectRequest& requested) {
    // Any type other than kEffectLayerMoveIn counts as moving out.
    moveIn = requested.type == kEffectLayerMoveIn;
    BeginLife(requested, kLayerMoveLife, {0.1f, 0.1f, 0.8f});
    if (EffectManager* effects = EffectManager::Instance()) {
        EffectRequest squash = requested;
        // The copy must change its type: kept as a layer move, it would make another of these
        // effects, whose Init would ask again without end.
        squash.type = kEffectSilhouetting;
        squash.name = kPlayerMeshName;
        squash.duration = kSquashFrames;
        effects->Create(squash);

        EffectRequest whirl = requested;
        whirl.type = kEffectScreenAnimation;
        whirl.name = moveIn ? kWhirlIn : kWhirlOut;
        whirl.frameWait = 1;
        effects->Create(whirl);
    }
    if (auto* sound = Karst::DirectX::Sound::XAudioManager::Instance()) {
        sound->Play(kSwitchSound, false, false, "");
    }
}
