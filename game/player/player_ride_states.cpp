#include "game/player/player_ride_states.hpp"

#include "game/game_state.hpp"
#include "game/player/player.hpp"
#include "game/player/player_input.hpp"
#include "game/player/player_looks.hpp"
#include "game/player/player_state_storage.hpp"

namespace {

using Storage = CPlayerStateStorage;

constexpr std::int32_t kRideClip = 3;
constexpr const char* kHighJumpModel = "Player1";
constexpr std::int32_t kHighJumpClip = 4;

/// A stool throws the player this many times as fast as a jump.
constexpr float kHighJumpSpeedFactor = 10.0f;

} // namespace

void CPlayerRideOnState::Enter(CPlayer* player) {
    firstFrame = 1;
    player->parameter.stateIndex = Storage::kRideOn;
    player->PlayAnimation(kCarryModel, kRideClip, true);
    player->Face(false);
}

void CPlayerRideOnState::Execute(CPlayer* player) {
    if (firstFrame) {
        // The bike moves the player now; a body would only fight it.
        player->body.syncPosition = false;
        player->body.Destroy();
        firstFrame = 0;
    }
    const glm::vec3& position = player->parameter.position;
    player->body.SetPosition(glm::vec3(position.x, position.y, player->body.Position().z));
    if (PlayerInput::IsJumpTriggered()) {
        player->parameter.rideRequest = 0;
        return;
    }
    if (player->parameter.rideRequest == 0) {
        player->ChangeState(Storage::kJump);
    }
}

void CPlayerRideOnState::Exit(CPlayer* player) {
    // A respawn or the developer lift may have given the rider a body meanwhile; the ride ends
    // where the bike left the player all the same.
    player->body.Destroy();
    player->BuildPlayerBody();
    player->parameter.rideRequest = 0;
    player->body.syncPosition = true;
}

void CPlayerHighJumpState::Enter(CPlayer* player) {
    frames = 0.0f;
    // A carried jump keeps rising where it was.
    if (player->parameter.stateIndex != Storage::kHoldJump) {
        player->movement.verticalStep = tuning.gravity;
        player->movement.verticalSpeed = kHighJumpSpeedFactor * tuning.jumpSpeed;
        ++gameState.jumpCount;
    }
    player->PlayAnimation(kHighJumpModel, kHighJumpClip, false);
    player->parameter.stateIndex = Storage::kHighJump;
}

void CPlayerHighJumpState::Execute(CPlayer* player) {
    frames += 1.0f;
    MoveThroughTheAir(*player);
    CPlayerStateBase::Execute(player);
    if (handled) {
        return;
    }
    if (player->GetVelocity().y < 0.0f) {
        player->ChangeState(Storage::kFall);
    }
}

void CPlayerHighJumpState::Exit(CPlayer* player) {
    player->parameter.highJumpRequest = 0;
}
