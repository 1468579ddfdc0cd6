/*
 * Runs the player while it carries a material: standing, running, jumping, falling and landing.
 * Each Enter publishes its index in parameter.stateIndex and starts a clip, and each Execute then
 * chooses at most one change of state from input and ground contact. All but landing call the
 * shared Execute first and stop if it leaves handled set, so its decision is not overwritten. A
 * drop calls DropAll and then changes to the empty-handed state that matches the motion.
 */
#include "game/player/player_hold_states.hpp"

#include "engine/input/direction_input.hpp"
#include "game/game_state.hpp"
#include "game/player/player.hpp"
#include "game/player/player_input.hpp"
#include "game/player/player_looks.hpp"
#include "game/player/player_state_storage.hpp"

namespace {

using Storage = CPlayerStateStorage;

// A clip number counts within one model. The two clips numbered 3 belong to different models:
// standing plays it from kCarryModel, running from kMoveModel.
constexpr std::int32_t kHoldClip = 3;
constexpr std::int32_t kHoldRunClip = 3;
constexpr std::int32_t kHoldJumpClip = 4;
constexpr std::int32_t kHoldFallClip = 5;
constexpr std::int32_t kHoldLandClip = 6;

/// Running with a load presses the body down hard, so it keeps to slopes.
constexpr float kHoldRunDownhillSpeed = -20.0f;

/// The pick-up button pressed again, or a level change asked for in this frame: the carried
/// material is let go. The button is tested first, so its latch follows it every frame.
bool DropTriggered(const CPlayer& player) {
    return PlayerInput::IsHoldTriggered() || player.parameter.layerMoveRequested != 0;
}

} // namespace

void CPlayerHoldState::Enter(CPlayer* player) {
    player->parameter.stateIndex = Storage::kHold;
    player->PlayAnimation(kCarryModel, kHoldClip, true);
}

void CPlayerHoldState::Execute(CPlayer* player) {
    CPlayerStateBase::Execute(player);
    if (handled) {
        return;
    }
    if (DropTriggered(*player)) {
        DropAll(*player);
        player->ChangeState(Storage::kIdle);
    } else if (PlayerInput::IsHorizontalInputPresent()) {
        player->ChangeState(Storage::kHoldRun);
    } else if (PlayerInput::IsJumpTriggered() && player->IsOnGround()) {
        player->ChangeState(Storage::kHoldJump);
    } else if (!player->IsOnGround()) {
        player->ChangeState(Storage::kHoldFall);
    }
}

void CPlayerHoldRunState::Enter(CPlayer* player) {
    player->parameter.stateIndex = Storage::kHoldRun;
    player->PlayAnimation(kMoveModel, kHoldRunClip, true);
}

void CPlayerHoldRunState::Execute(CPlayer* player) {
    CPlayerStateBase::Execute(player);
    if (handled) {
        return;
    }
    // Stopping comes before the drop test. If the pick-up button goes down in the frame the
    // direction is released, its latch stays untouched and the standing state can still react to
    // it, provided the button is still down.
    if (!PlayerInput::IsHorizontalInputPresent()) {
        player->ChangeState(Storage::kHold);
        return;
    }
    if (DropTriggered(*player)) {
        DropAll(*player);
        player->ChangeState(Storage::kRun);
        return;
    }
    if (PlayerInput::IsJumpTriggered() && player->IsOnGround()) {
        player->ChangeState(Storage::kHoldJump);
        return;
    }
    if (!player->IsOnGround()) {
        player->ChangeState(Storage::kHoldFall);
        return;
    }
    const std::int32_t axis = PlayerInput::HorizontalAxisValue();
    float horizontalSpeed = 0.0f;
    if (axis < -Karst::DirectX::Input::kStickPushThreshold) {
        player->Face(true);
        horizontalSpeed = -tuning.runSpeed;
    }
    if (axis > Karst::DirectX::Input::kStickPushThreshold) {
        player->Face(false);
        horizontalSpeed += tuning.runSpeed;
    }
    player->SetVelocity(glm::vec2(horizontalSpeed, kHoldRunDownhillSpeed));
}

void CPlayerHoldJumpState::Enter(CPlayer* player) {
    frames = 0.0f;
    player->parameter.stateIndex = Storage::kHoldJump;
    player->PlayAnimation(kCarryModel, kHoldJumpClip, false);
    // Set on every entry, also when an empty-handed jump picks up a material in mid-air. The rise
    // then starts again at full jump speed and counts once more.
    player->movement.verticalStep = tuning.gravity;
    player->movement.verticalSpeed = tuning.jumpSpeed;
    ++gameState.jumpCount;
}

void CPlayerHoldJumpState::Execute(CPlayer* player) {
    CPlayerStateBase::Execute(player);
    if (handled) {
        return;
    }
    frames += 1.0f;
    MoveThroughTheAir(*player);
    if (player->GetVelocity().y < 0.0f) {
        player->ChangeState(Storage::kHoldFall);
    } else if (DropTriggered(*player)) {
        DropAll(*player);
        // stateIndex still reads kHoldJump here. The Enter of the empty-handed jump relies on that
        // to continue the current rise instead of starting a new one.
        player->ChangeState(Storage::kJump);
    }
}

void CPlayerHoldFallState::Enter(CPlayer* player) {
    player->parameter.stateIndex = Storage::kHoldFall;
    player->PlayAnimation(kCarryModel, kHoldFallClip, true);
    // Clears the downward speed that running off an edge leaves in the body, -20 from the carrying
    // run, so the fall starts from rest.
    player->SetVelocity(glm::vec2(player->GetVelocity().x, 0.0f));
    player->movement.verticalStep = tuning.gravity;
    player->movement.verticalSpeed = 0.0f;
}

void CPlayerHoldFallState::Execute(CPlayer* player) {
    CPlayerStateBase::Execute(player);
    if (handled) {
        return;
    }
    if (player->IsOnGround()) {
        player->ChangeState(Storage::kHoldLand);
    } else if (DropTriggered(*player)) {
        DropAll(*player);
        player->ChangeState(Storage::kFall);
    } else {
        MoveThroughTheAir(*player);
    }
}

void CPlayerHoldLandState::Enter(CPlayer* player) {
    player->parameter.stateIndex = Storage::kHoldLand;
    player->PlayAnimation(kCarryModel, kHoldLandClip, false);
    frames = 0.0f;
    player->movement.verticalStep = 0.0f;
    player->movement.verticalSpeed = 0.0f;
}

void CPlayerHoldLandState::Execute(CPlayer* player) {
    frames += 1.0f;
    MoveThroughTheAir(*player);
    // The drop button is not tested while landing, so a press counts only if it is still held when
    // standing begins. With kLandingFrames at 4 the fourth Execute ends the landing, but a jump in
    // that same frame wins.
    if (PlayerInput::IsJumpTriggered() && player->IsOnGround()) {
        player->ChangeState(Storage::kHoldJump);
    } else if (frames >= kLandingFrames) {
        player->ChangeState(Storage::kHold);
    }
}
