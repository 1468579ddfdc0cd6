#include "game/player/player_damage_states.hpp"

#include "game/game_state.hpp"
#include "game/player/player.hpp"
#include "game/player/player_state_storage.hpp"

#include <algorithm>

namespace {

using Storage = CPlayerStateStorage;

constexpr const char* kDamageModel = "Player2";
constexpr std::int32_t kDamageClip = 0;
constexpr std::int32_t kDamageFallClip = 1;
constexpr std::int32_t kGetUpClip = 2;

/// The damage animations play slower than the others; nothing restores the pace afterwards.
constexpr float kDamageTimeStep = 0.02f;
constexpr float kGetUpTimeStep = 0.022f;

constexpr float kLifeLostPerHit = 1200.0f;
/// Upward speed of the knock-back; it acts for one physics step only.
constexpr float kKnockBackSpeed = 10.0f;
/// A hit is felt at least this many frames before the player can fall or get up.
constexpr float kDamageFrames = 4.0f;
/// Frames of getting up before the player can stand.
constexpr float kGetUpFrames = 40.0f;

} // namespace

void CPlayerDamageState::Enter(CPlayer* player) {
    // The three damage states share one index, so the rest of the game sees a single "hurt" state.
    player->parameter.stateIndex = Storage::kDamage;
    player->PlayAnimation(kDamageModel, kDamageClip, true);
    player->body.timeStep = kDamageTimeStep;
    gameState.patientLife = std::max(0.0f, gameState.patientLife - kLifeLostPerHit);
    gameState.patientHurt = true;
    frames = 0.0f;
    player->movement.verticalStep = tuning.gravity;
    player->SetVelocity(glm::vec2(player->GetVelocity().x, kKnockBackSpeed));
    player->RequestEffect(kEffectPlayerDamaged);
}

void CPlayerDamageState::Execute(CPlayer* player) {
    frames += 1.0f;
    VerticalStep(*player, player->GetVelocity().x);
    if (frames > kDamageFrames) {
        player->ChangeState(player->IsOnGround() ? Storage::kGetUp : Storage::kDamageFall);
    }
}

void CPlayerDamageFallState::Enter(CPlayer* player) {
    player->parameter.stateIndex = Storage::kDamage;
    player->PlayAnimation(kDamageModel, kDamageFallClip, true);
    player->body.timeStep = kDamageTimeStep;
    player->movement.verticalStep = tuning.gravity;
    player->SetVelocity(glm::vec2(player->GetVelocity().x, 0.0f));
}

void CPlayerDamageFallState::Execute(CPlayer* player) {
    VerticalStep(*player, player->GetVelocity().x);
    if (player->IsOnGround()) {
        player->ChangeState(Storage::kGetUp);
    }
}

void CPlayerGetUpState::Enter(CPlayer* player) {
    player->parameter.stateIndex = Storage::kDamage;
    player->PlayAnimation(kDamageModel, kGetUpClip, true);
    player->body.timeStep = kGetUpTimeStep;
    frames = 0.0f;
    player->RequestEffect(kEffectPlayerGetUp);
}

void CPlayerGetUpState::Execute(CPlayer* player) {
    frames += 1.0f;
    if (frames > kGetUpFrames && player->IsOnGround()) {
        player->ChangeState(Storage::kIdle);
    }
}

void CPlayerGetUpState::Exit(CPlayer* player) {
    player->parameter.invincible = 1;
}
