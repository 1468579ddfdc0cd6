#pragma once

#include "game/player/player_state_base.hpp"

#include <cstdint>

// The player carried by an item: riding a bike, with no body of its own while the bike moves it,
// and the high jump a jump stool throws it into. Items ask for both through the player's
// request flags, which the shared Execute turns into these states.

/// On the bike: the bike writes the player's position every frame; a jump press gets off.
class CPlayerRideOnState final : public CPlayerStateBase {
public:
    /// Clip 3 of "Player2", looping, facing right.
    void Enter(CPlayer* player) override;
    /// Gives up the body on the first frame, keeps the model where the bike put the player, and
    /// jumps off once the ride is over (a jump press or the bike ending it). No shared Execute.
    void Execute(CPlayer* player) override;
    /// The body again, where the ride left the player; the ride request is cleared.
    void Exit(CPlayer* player) override;

    /// Set on entry, cleared once the body is given up.
    std::uint8_t firstFrame = 0;
};

/// Thrown up by a jump stool, ten times as fast as a jump.
class CPlayerHighJumpState final : public CPlayerStateBase {
public:
    /// Starts the rise (unless it goes on from a carried jump) and counts the jump; the jump clip once.
    void Enter(CPlayer* player) override;
    /// Airborne motion, the shared Execute, then fall once the body moves down.
    void Execute(CPlayer* player) override;
    /// The high-jump request is answered.
    void Exit(CPlayer* player) override;
};
