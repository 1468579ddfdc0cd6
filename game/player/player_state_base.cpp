/*
 * Gives the concrete player states their common ground: movement values read from a CSV table, one
 * pass of input and contact checks per frame, airborne motion and reaching for a material. A
 * derived Execute calls the shared one and has to return when it leaves handled set, since the
 * player has then already changed state. Vertical motion accumulates in player.movement, so it
 * carries on across state changes, while tuning belongs to the single state object.
 */
#include "game/player/player_state_base.hpp"

#include "engine/data/parameter_table.hpp"
#include "engine/platform/key_codes.hpp"
#include "game/game_state.hpp"
#include "game/physics/contact_kind.hpp"
#include "game/player/player.hpp"
#include "game/player/player_input.hpp"
#include "game/player/player_state_storage.hpp"

namespace {

// The order is the cell order in the table, since the enumerators are passed to ReadTenths as
// indices.
enum TuningCell : std::size_t { kRunSpeedCell, kGravityCell, kJumpSpeedCell };

constexpr float kTenths = 0.1f;

/// What hurts the player when it touches the damage sensor.
constexpr std::int32_t kHarmfulKinds =
    Tumble::Physics::ContactKind::kEnemy | Tumble::Physics::ContactKind::kHariboteEnemy;

/// Replaces value with the cell × 0.1 when the table holds a number there.
void ReadTenths(const ParameterTable& table, std::size_t index, float& value) {
    if (const auto number = table.Number(index)) {
        // A cell of 150 becomes 15.0; with no number there, value keeps what the caller put in.
        value = *number * kTenths;
    }
}

} // namespace

PlayerTuning LoadPlayerTuning(const PlayerTuning& defaults, const std::filesystem::path& dataRoot) {
    const ParameterTable table(dataRoot / kPlayerParamPath);
    PlayerTuning tuning = defaults;
    ReadTenths(table, kRunSpeedCell, tuning.runSpeed);
    ReadTenths(table, kGravityCell, tuning.gravity);
    ReadTenths(table, kJumpSpeedCell, tuning.jumpSpeed);
    return tuning;
}

CPlayerStateBase::CPlayerStateBase() : tuning(LoadPlayerTuning(PlayerTuning{})) {}

void CPlayerStateBase::ReloadTuning() {
    // The current values serve as the defaults, so an unreadable cell keeps its last value instead
    // of going back to the built-in one.
    tuning = LoadPlayerTuning(tuning);
}

void CPlayerStateBase::Execute(CPlayer* player) {
    // Cleared on each call, because a 1 left from an earlier frame would make the caller stop
    // early.
    handled = 0;
    PlayerParameter& parameter = player->parameter;
    parameter.layerMoveRequested = 0;

    if (PlayerInput::IsDownKeyHeld()) {
        player->RequestLayerMove(false);
    } else {
        if (PlayerInput::IsUpKeyHeld() || PlayerInput::IsStickPushedUp()) {
            player->RequestLayerMove(true);
            gameState.finalLayerMoveDone = gameState.finalLayerMoveArmed;
        }
        if (!PlayerInput::IsUpKeyHeld() && PlayerInput::IsStickPushedDown()) {
            player->RequestLayerMove(false);
        }
    }

    // The branch order is a priority: a hit beats a ride and a ride beats a high jump, so one
    // change at most is asked for per frame. A request that loses is not cleared here.
    if (!parameter.invincible &&
        (player->FixtureTouchingKinds(CPlayer::kDamageSensorFixture) & kHarmfulKinds) != 0) {
        if (CPlayerStateStorage::IsCarrying(parameter.stateIndex)) {
            DropAll(*player);
        }
        handled = player->ChangeState(CPlayerStateStorage::kDamage) ? 1 : 0;
    } else if (parameter.rideRequest) {
        handled = player->ChangeState(CPlayerStateStorage::kRideOn) ? 1 : 0;
    } else if (parameter.highJumpRequest) {
        handled = player->ChangeState(CPlayerStateStorage::kHighJump) ? 1 : 0;
    } else if (PlayerInput::IsDeveloperKeyHeld(Karst::Input::Key::R)) {
        ReloadTuning();
    }
}

float CPlayerStateBase::HorizontalStep(CPlayer& player) const {
    float horizontalSpeed = 0.0f;
    if (PlayerInput::IsLeftHeld()) {
        player.Face(true);
        horizontalSpeed = -tuning.runSpeed;
    }
    if (PlayerInput::IsRightHeld()) {
        player.Face(false);
        // Added rather than assigned, so both directions held give -15 + 15 = 0, and the later
        // Face(false) decides the facing.
        horizontalSpeed += tuning.runSpeed;
    }
    return horizontalSpeed;
}

void CPlayerStateBase::VerticalStep(CPlayer& player, float horizontalSpeed) const {
    PlayerMovementParameters& movement = player.movement;
    // The step itself grows, so the pull strengthens with time in the air: from step 0 and speed
    // 90, gravity -0.7 gives speeds 89.3, 87.9 and 85.8.
    movement.verticalStep += tuning.gravity;
    movement.verticalSpeed += movement.verticalStep;
    player.SetVelocity(glm::vec2(horizontalSpeed, movement.verticalSpeed));
}

void CPlayerStateBase::MoveThroughTheAir(CPlayer& player) const {
    VerticalStep(player, HorizontalStep(player));
}

bool CPlayerStateBase::CanPickUp(CPlayer& player) {
    // The reach is measured now, so whatever looks at it sees where the player would grab.
    constexpr float kReachAhead = 1.8f;
    constexpr float kReachAbove = 7.0f;
    const glm::vec3 model = player.body.Position();
    PlayerHoldParameters& hold = player.hold;
    hold.holdCentre = glm::vec2(player.parameter.facingLeft ? model.x - kReachAhead : model.x + kReachAhead,
                                model.y + kReachAbove);
    const glm::vec2 half = hold.holdSize / 2.0f;
    hold.holdRect = {hold.holdCentre.x - half.x, hold.holdCentre.y - half.y, hold.holdCentre.x + half.x,
                     hold.holdCentre.y + half.y};
    // Without hands the answer is false, but the hold area has been updated all the same.
    return player.hands != nullptr && player.hands->PickUpWithin(hold.holdRect);
}

void CPlayerStateBase::DropAll(CPlayer& player) {
    if (player.hands != nullptr) {
        player.hands->DropAll();
    }
}
