#pragma once

#include "game/player/player_state_base.hpp"

// The player on its feet and in the air: standing, running, jumping, falling and landing. Each
// enters with its own clip of the "Player1" model; the airborne and landing states move the body
// by the shared horizontal and vertical steps, the others by the run speed alone.

/// Standing still; counts as idle time for the assistant.
class CPlayerIdleState final : public CPlayerStateBase {
public:
    /// Clip 0, looping.
    void Enter(CPlayer* player) override;
    /// Shared Execute first, then run, pick up, jump or fall; otherwise the body stands still.
    void Execute(CPlayer* player) override;
};

/// Running left or right at the run speed.
class CPlayerRunState final : public CPlayerStateBase {
public:
    /// Clip 1, looping.
    void Enter(CPlayer* player) override;
    /// Stop, pick up, jump or fall; otherwise run the way the axis points, then the shared Execute.
    void Execute(CPlayer* player) override;
};

/// Rising after a jump until the body starts to come down.
class CPlayerJumpState final : public CPlayerStateBase {
public:
    /// Starts the rise (unless it goes on from a carried jump) and counts the jump; clip 4 once;
    /// the jump effect.
    void Enter(CPlayer* player) override;
    /// Airborne motion, the shared Execute, then fall once the body moves down.
    void Execute(CPlayer* player) override;
};

/// Coming down until the ground sensor touches something.
class CPlayerFallState final : public CPlayerStateBase {
public:
    /// Clip 5, looping; the vertical motion starts from rest.
    void Enter(CPlayer* player) override;
    /// Airborne motion; land on the ground; the shared Execute only when nothing else applied.
    void Execute(CPlayer* player) override;
};

/// The few frames of touching down, in which nothing can hurt the player.
class CPlayerLandState final : public CPlayerStateBase {
public:
    /// Clip 6 once; the vertical motion stops; the landing effect.
    void Enter(CPlayer* player) override;
    /// Jump again with both feet down, or stand after four frames; no shared Execute.
    void Execute(CPlayer* player) override;
};
