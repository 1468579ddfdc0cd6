#pragma once

#include "game/player/player_state_base.hpp"

// The player after a hit: knocked up, falling to the ground, getting up. None of them runs the
// shared Execute, so no further hit, switch or request counts until the player stands again, and
// getting up starts the blink of invincibility. They play the "Player2" model's clips.

/// The hit itself: life lost, knocked upward for one physics step.
class CPlayerDamageState final : public CPlayerStateBase {
public:
    /// Clip 0; the patient loses 1200 life; the knock-back; the hit effect.
    void Enter(CPlayer* player) override;
    /// Falls under gravity; after four frames gets up on the ground or keeps falling.
    void Execute(CPlayer* player) override;
};

/// Falling after a hit until the ground is reached.
class CPlayerDamageFallState final : public CPlayerStateBase {
public:
    /// Clip 1; the vertical motion starts from rest.
    void Enter(CPlayer* player) override;
    /// Falls under gravity until on the ground.
    void Execute(CPlayer* player) override;
};

/// Getting back on the feet; leaving it starts the blink.
class CPlayerGetUpState final : public CPlayerStateBase {
public:
    /// Clip 2; the getting-up effect.
    void Enter(CPlayer* player) override;
    /// Stands up after more than forty frames on the ground.
    void Execute(CPlayer* player) override;
    /// The player becomes invincible.
    void Exit(CPlayer* player) override;
};
