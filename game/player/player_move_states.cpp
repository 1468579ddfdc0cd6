/*
 * Moves the empty-handed player through standing, running, jumping, falling and landing, and hands
 * over to the carrying states when a pick-up is possible. An undisturbed jump passes through fall
 * and land back to idle, with the vertical step and speed kept in player->movement between frames.
 * The place of the shared Execute differs by state: first in idle, after the motion in jump, last
 * in run and fall, and absent in land.
 */
#include "game/player/player_move_states.hpp"

#include "engine/input/direction_input.hpp"
#include "game/game_state.hpp"
#include "game/player/player.hpp"
#include "game/player/player_input.hpp"
#include "game/player/player_looks.hpp"
#include "game/player/player_state_storage.hpp"

namespace {

using Storage = CPlayerStateStorage;

constexpr std::int32_t kIdleClip = 0;
constexpr std::int32_t kRunClip = 1;
constexpr std::int32_t kJumpClip = 4;
constexpr std::int32_t kFallClip = 5;
constexpr std::int32_t kLandClip = 6;

/// Running presses the body down at half the run speed, so it keeps to slopes.
constexpr float kRunDownhillShare = -0.5f;

} // namespace

void CPlayerIdleState::Enter(CPlayer* player) {
    player->parameter.stateIndex = Storage::kIdle;
    player->PlayAnimation(kMoveModel, kIdleClip, true);
}

void CPlayerIdleState::Execute(CPlayer* player) {
    CPlayerStateBase::Execute(player);
    if (handled) {
        return;
    }
    if (PlayerInput::IsHorizontalInputPresent()) {
        player->ChangeState(Storage::kRun);
    } else if (PlayerInput::IsHoldTriggered() && CanPickUp(*player)) {
        player->ChangeState(Storage::kHold);
    } else if (PlayerInput::IsJumpTriggered() && player->IsOnGround()) {
        player->ChangeState(Storage::kJump);
    } else if (!player->IsOnGround()) {
        player->ChangeState(Storage::kFall);
    } else {
        player->SetVelocity(glm::vec2(0.0f));
    }
}

void CPlayerRunState::Enter(CPlayer* player) {
    player->parameter.stateIndex = Storage::kRun;
    player->PlayAnimation(kMoveModel, kRunClip, true);
}

void CPlayerRunState::Execute(CPlayer* player) {
    if (!PlayerInput::IsHorizontalInputPresent()) {
        player->ChangeState(Storage::kIdle);
        return;
    }
    // The trigger is tested before CanPickUp, so a press with nothing to pick up is used up.
    // Keeping the button down while running up to a material does nothing until it is released and
    // pressed again.
    if (PlayerInput::IsHoldTriggered() && CanPickUp(*player)) {
        player->ChangeState(Storage::kHoldRun);
        return;
    }
    if (PlayerInput::IsJumpTriggered() && player->IsOnGround()) {
        player->ChangeState(Storage::kJump);
        return;
    }
    if (!player->IsOnGround()) {
        player->ChangeState(Storage::kFall);
        return;
    }
    const std::int32_t axis = PlayerInput::HorizontalAxisValue();
    const bool runsLeft = axis < -Karst::DirectX::Input::kStickPushThreshold;
    const bool runsRight = axis > Karst::DirectX::Input::kStickPushThreshold;
    glm::vec2 velocity(0.0f);
    if (runsLeft) {
        player->Face(true);
        velocity.x = -tuning.runSpeed;
    }
    if (runsRight) {
        player->Face(false);
        velocity.x = tuning.runSpeed;
    }
    // With a run speed of 30, for example, the body gets 30 sideways and 15 downward. An axis
    // between the two thresholds leaves both at 0.
    if (runsLeft || runsRight) {
        velocity.y = kRunDownhillShare * tuning.runSpeed;
    }
    player->SetVelocity(velocity);
    CPlayerStateBase::Execute(player);
}

void CPlayerJumpState::Enter(CPlayer* player) {
    frames = 0.0f;
    // A carried jump that drops its load keeps rising where it was.
    if (player->parameter.stateIndex != Storage::kHoldJump) {
        player->movement.verticalStep = tuning.gravity;
        player->movement.verticalSpeed = tuning.jumpSpeed;
        ++gameState.jumpCount;
    }
    player->PlayAnimation(kMoveModel, kJumpClip, false);
    // Written only after the test above, which needs the index of the state being left. Setting it
    // first, as the other states do, would make a jump that continues a carried one start its rise
    // again.
    player->parameter.stateIndex = Storage::kJump;
    player->RequestEffect(kEffectPlayerJump);
}

void CPlayerJumpState::Execute(CPlayer* player) {
    frames += 1.0f;
    // Moves before the velocity is tested, because the body may still have the downward speed of
    // running when the jump begins, and that would end the rise at once.
    MoveThroughTheAir(*player);
    CPlayerStateBase::Execute(player);
    if (handled) {
        return;
    }
    if (player->GetVelocity().y < 0.0f) {
        player->ChangeState(Storage::kFall);
    } else if (PlayerInput::IsHoldTriggered() && CanPickUp(*player)) {
        player->ChangeState(Storage::kHoldJump);
    }
}

void CPlayerFallState::Enter(CPlayer* player) {
    player->parameter.stateIndex = Storage::kFall;
    player->PlayAnimation(kMoveModel, kFallClip, true);
    player->SetVelocity(glm::vec2(player->GetVelocity().x, 0.0f));
    player->movement.verticalStep = tuning.gravity;
    player->movement.verticalSpeed = 0.0f;
}

void CPlayerFallState::Execute(CPlayer* player) {
    MoveThroughTheAir(*player);
    if (player->IsOnGround()) {
        player->ChangeState(Storage::kLand);
    } else if (PlayerInput::IsHoldTriggered() && CanPickUp(*player)) {
        // The carrying fall clears the vertical speed on entry, so a material picked up in
        // mid-fall makes the fall start from rest again.
        player->ChangeState(Storage::kHoldFall);
    } else {
        CPlayerStateBase::Execute(player);
    }
}

void CPlayerLandState::Enter(CPlayer* player) {
    player->parameter.stateIndex = Storage::kLand;
    player->PlayAnimation(kMoveModel, kLandClip, false);
    player->movement.verticalStep = 0.0f;
    player->movement.verticalSpeed = 0.0f;
    frames = 0.0f;
    player->RequestEffect(kEffectPlayerLanding);
}

void CPlayerLandState::Execute(CPlayer* player) {
    frames += 1.0f;
    MoveThroughTheAir(*player);
    // The ground sensor's lower edge is at 0.28 - 2.0 = -1.72, so it can touch ground well below
    // the feet, while the lower body box ends at 1.6 - 1.6 = 0. Testing both allows the jump only
    // once the body itself has contact.
    if (PlayerInput::IsJumpTriggered() && player->IsOnGround() &&
        player->FixtureTouchingKinds(CPlayer::kLowerBodyFixture) != 0) {
        player->ChangeState(Storage::kJump);
    } else if (frames >= kLandingFrames) {
        player->ChangeState(Storage::kIdle);
    }
}
