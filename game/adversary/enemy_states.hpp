#pragma once

#include "game/element/element_state_base.hpp"
#include "game/element/element_state_storage.hpp"

#include <cstdint>

class Enemy;

// The six behaviours of an enemy: waiting, wandering, bobbing, an attack no rule leads into,
// fainting after the player ran into it and dying after an item struck it. One object of each
// serves every enemy, so what a state counts is shared by all enemies in it at the same time: two
// wanderers share `finished`, two dying enemies share `deathFrames`.

/// The indices of the enemies' states in EnemyStateStorage.
namespace EnemyState {
inline constexpr std::int32_t kWait = 0;
inline constexpr std::int32_t kWander = 1;
inline constexpr std::int32_t kJump = 2;
inline constexpr std::int32_t kAttack = 3;
inline constexpr std::int32_t kFaint = 4;
inline constexpr std::int32_t kDeath = 5;
} // namespace EnemyState

/// Standing still at its place for 200 to 299 frames; a wanderer then wanders, a jumper bobs at
/// once.
class EnemyWaitState final : public CElementStateBase<Enemy> {
public:
    static constexpr std::int32_t kShortestWait = 200;
    static constexpr std::int32_t kWaitSpread = 100;

    /// Idle clip, stopped, `stateTimer` 0 and a fresh `waitDuration`.
    void Enter(Enemy* enemy) override;
    /// Wander, jump, faint or die by the first rule that applies; otherwise counts a frame.
    void Execute(Enemy* enemy) override;
    void Exit(Enemy*) override {}

    /// Frames run in Wait by all enemies together.
    std::int32_t frames = 0;
};

/// Walking to and fro for 200 to 279 frames, then back to Wait.
class EnemyWanderState final : public CElementStateBase<Enemy> {
public:
    static constexpr std::int32_t kShortestWander = 200;
    static constexpr std::int32_t kWanderSpread = 80;

    /// Clears `finished` and the frame count, `stateTimer` 0 and a fresh `wanderDuration`.
    void Enter(Enemy* enemy) override;
    /// One wander step while the enemy's time lasts; then, or once any wanderer has finished,
    /// back to Wait; a touch makes it faint or die.
    void Execute(Enemy* enemy) override;
    void Exit(Enemy*) override {}

    /// Set when a wanderer's time has run out; every wanderer that runs after it, until the next
    /// entry into Wander, goes back to Wait too.
    bool finished = false;
    /// Frames run in Wander by all enemies together since the last entry.
    std::int32_t frames = 0;
};

/// Bobbing up and down on the spot, for good.
class EnemyJumpState final : public CElementStateBase<Enemy> {
public:
    /// Clears the frame count.
    void Enter(Enemy*) override;
    /// One jump step; a touch makes it faint or die.
    void Execute(Enemy* enemy) override;
    void Exit(Enemy*) override {}

    /// Frames run in Jump by all enemies together since the last entry.
    std::int32_t frames = 0;
};

/// A behaviour no rule of the game leads into; it does nothing.
class EnemyAttackState final : public CElementStateBase<Enemy> {
public:
    void Enter(Enemy*) override {}
    void Execute(Enemy*) override {}
    void Exit(Enemy*) override {}
};

/// Stunned after the player ran into it, until 60 frames have passed since it last started
/// waiting or wandering; an item still kills it.
class EnemyFaintState final : public CElementStateBase<Enemy> {
public:
    /// The faint ends once `stateTimer` passes this.
    static constexpr std::int32_t kFaintLimit = 60;
    /// The faint's effect shows again this many frames in.
    static constexpr std::int32_t kSecondEffectFrame = 10;

    /// Faint clip and the faint's effect.
    void Enter(Enemy* enemy) override;
    /// Back to Wait when the time is up, to Death when an item touched it; stopped otherwise.
    void Execute(Enemy* enemy) override;
    void Exit(Enemy*) override {}

    /// Frames since the last entry into Faint, by any enemy.
    std::int32_t faintFrames = 0;
};

/// Struck by an item: refills the patient's life and counts a defeat at once, then leaves play.
class EnemyDeathState final : public CElementStateBase<Enemy> {
public:
    /// Life the patient gains per enemy killed.
    static constexpr float kLifeRefill = 1800.0f;
    /// Frames the death runs before the enemy is removed (the removal comes on the next one).
    static constexpr std::int32_t kDeathFrames = 7;

    /// The hit effect, one more defeat and the life refill.
    void Enter(Enemy* enemy) override;
    /// Counts frames; when they are up, the vanishing effect and the removal.
    void Execute(Enemy* enemy) override;
    void Exit(Enemy*) override {}

    /// Frames since the last entry into Death, by any enemy.
    std::int32_t deathFrames = 0;
};

class EnemyStateStorage final : public ElementStateStorage<Enemy> {
public:
    /// Wait, Wander, Jump, Attack, Faint, Death in the indices of EnemyState.
    void Build() {
        BuildStates<EnemyWaitState, EnemyWanderState, EnemyJumpState, EnemyAttackState, EnemyFaintState,
                    EnemyDeathState>();
    }
};
