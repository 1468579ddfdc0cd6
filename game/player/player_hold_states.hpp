#pragma once

#include "game/player/player_state_base.hpp"

// The player carrying a material: standing, running, jumping, falling and landing with it held
// above and ahead. The drop trigger (the pick-up button again, or any request to change level)
// lets go before the player returns to the matching empty-handed state.

/// Standing with a material.
class CPlayerHoldState final : public CPlayerStateBase {
public:
    /// "Player2" clip 3, looping.
    void Enter(CPlayer* player) override;
    /// Shared Execute, then drop, run, jump or fall.
    void Execute(CPlayer* player) override;
};

/// Running with a material.
class CPlayerHoldRunState final : public CPlayerStateBase {
public:
    /// "Player1" clip 3, looping.
    void Enter(CPlayer* player) override;
    /// Shared Execute, then stop, drop, jump or fall; otherwise run the way the axis points.
    void Execute(CPlayer* player) override;
};

/// Jumping with a material: a full jump, counted.
class CPlayerHoldJumpState final : public CPlayerStateBase {
public:
    /// "Player2" clip 4 once; the rise starts and the jump counts.
    void Enter(CPlayer* player) override;
    /// Shared Execute, airborne motion, then fall, or drop and go on rising empty-handed.
    void Execute(CPlayer* player) override;
};

/// Falling with a material.
class CPlayerHoldFallState final : public CPlayerStateBase {
public:
    /// "Player2" clip 5, looping; the vertical motion starts from rest.
    void Enter(CPlayer* player) override;
    /// Shared Execute, then land, or drop, or airborne motion.
    void Execute(CPlayer* player) override;
};

/// Touching down with a material; nothing can hurt the player meanwhile.
class CPlayerHoldLandState final : public CPlayerStateBase {
public:
    /// "Player2" clip 6 once; the vertical motion stops.
    void Enter(CPlayer* player) override;
    /// Jump again, or stand after four frames; no shared Execute.
    void Execute(CPlayer* player) override;
};
