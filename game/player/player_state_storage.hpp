#pragma once

#include "game/element/element_state_storage.hpp"
#include "game/player/player_damage_states.hpp"
#include "game/player/player_move_states.hpp"
#include "game/player/player_ride_states.hpp"

#include <cstdint>

// The player's fifteen shared states by index. Indices 5 to 9 (carrying) are kept for states
// still to come, so every other index is already where it stays.
class CPlayerStateStorage final : public ElementStateStorage<CPlayer> {
public:
    static constexpr std::int32_t kIdle = 0;
    static constexpr std::int32_t kRun = 1;
    static constexpr std::int32_t kJump = 2;
    static constexpr std::int32_t kFall = 3;
    static constexpr std::int32_t kLand = 4;
    static constexpr std::int32_t kHold = 5;
    static constexpr std::int32_t kHoldRun = 6;
    static constexpr std::int32_t kHoldJump = 7;
    static constexpr std::int32_t kHoldFall = 8;
    static constexpr std::int32_t kHoldLand = 9;
    static constexpr std::int32_t kRideOn = 10;
    static constexpr std::int32_t kHighJump = 11;
    static constexpr std::int32_t kDamage = 12;
    static constexpr std::int32_t kDamageFall = 13;
    static constexpr std::int32_t kGetUp = 14;

    /// Whether the state at `index` is one of the carrying states (Hold to HoldLand).
    static constexpr bool IsCarrying(std::int32_t index) { return index >= kHold && index <= kHoldLand; }

    /// Every state in index order, the carrying slots kept empty.
    void Build() {
        BuildStates<CPlayerIdleState, CPlayerRunState, CPlayerJumpState, CPlayerFallState, CPlayerLandState,
                    ReservedState, ReservedState, ReservedState, ReservedState, ReservedState,
                    CPlayerRideOnState, CPlayerHighJumpState, CPlayerDamageState, CPlayerDamageFallState,
                    CPlayerGetUpState>();
    }
};
