#pragma once

#include "game/element/element_state_base.hpp"
#include "game/element/element_state_storage.hpp"

#include <cstdint>
#include <glm/vec3.hpp>

class Boss;

// The boss's six behaviours: coming down into the arena, waiting, sweeping from side to side with
// its drops, an attack no rule leads into, taking a hit and leaving. One object of each serves
// every boss, so what a state counts is shared: above all `hits`, which counts the hits of every
// boss of the stage together and is never reset while the stage runs.

/// The indices of the boss's states in BossStateStorage.
namespace BossState {
inline constexpr std::int32_t kPop = 0;
inline constexpr std::int32_t kWait = 1;
inline constexpr std::int32_t kSideToSide = 2;
inline constexpr std::int32_t kAttack = 3;
inline constexpr std::int32_t kDamage = 4;
inline constexpr std::int32_t kDeath = 5;
} // namespace BossState

/// Coming down to its height over the arena while the curtains open; then the player is let go.
class BossPopState final : public CElementStateBase<Boss> {
public:
    /// The descent stops at or below this height.
    static constexpr float kStopHeight = 32.0f;
    static constexpr float kDescentSpeed = 6.0f;
    /// From this frame on the curtains open.
    static constexpr std::int32_t kCurtainsFrame = 240;
    /// The appearance lasts this many frames.
    static constexpr std::int32_t kPopFrames = 360;

    /// Descent clip, standing still.
    void Enter(Boss* boss) override;
    /// Descends while above the stop height; opens the curtains, then waits and frees the player.
    void Execute(Boss* boss) override;
    void Exit(Boss*) override {}

    std::int32_t popFrames = 0;
};

/// Hovering in place for a while before the next sweep.
class BossWaitState final : public CElementStateBase<Boss> {
public:
    static constexpr std::int32_t kWaitFrames = 90;

    /// Idle clip, standing still.
    void Enter(Boss* boss) override;
    /// Sweeps when the wait is over, takes the hit when an item touched it.
    void Execute(Boss* boss) override;
    void Exit(Boss*) override {}

    std::int32_t waitFrames = 0;
};

/// Sweeping to and fro around the arena's centre, dropping something every 60 frames, for 400
/// to 599 frames.
class BossSideToSideState final : public CElementStateBase<Boss> {
public:
    /// How far either side of its home the sweep reaches before turning.
    static constexpr float kSweepReach = 30.0f;
    static constexpr float kSweepSpeed = 16.0f;
    /// Frames between two drops; none at the start.
    static constexpr std::int32_t kDropInterval = 60;
    /// The sweep may end from this frame on ...
    static constexpr std::int32_t kShortestSweep = 400;
    /// ... on a frame whose fresh random draw, modulo this, the sweep has reached beyond it.
    static constexpr std::int32_t kSweepSpread = 200;

    /// Idle clip and a random direction.
    void Enter(Boss* boss) override;
    /// Moves, turning beyond its reach, drops, then waits or takes the hit.
    void Execute(Boss* boss) override;
    void Exit(Boss*) override {}

    std::int32_t sideFrames = 0;
    bool movingRight = false;
    bool movingLeft = false;
};

/// A behaviour no rule of the game leads into; it only counts frames.
class BossAttackState final : public CElementStateBase<Boss> {
public:
    void Enter(Boss*) override { frames = 0; }
    void Execute(Boss*) override { ++frames; }
    void Exit(Boss*) override {}

    std::int32_t frames = 0;
};

/// Struck by an item: a hit is counted. After the first the boss recovers; after the second it
/// is broken and stays here until the stage has raised its backdrop, then leaves.
class BossDamageState final : public CElementStateBase<Boss> {
public:
    /// The hit that breaks the boss.
    static constexpr std::int32_t kBreakingHits = 2;
    /// Frames the hit lasts.
    static constexpr std::int32_t kDamageFrames = 60;
    static constexpr float kHitEffectScale = 2.0f;

    /// Hurt clip, one more hit, standing still, the hit effect.
    void Enter(Boss* boss) override;
    /// Reports the boss broken; back to Wait after a first hit, or off to Death after the second
    /// once the backdrop is up.
    void Execute(Boss* boss) override;
    void Exit(Boss*) override {}

    std::int32_t damageFrames = 0;
    /// Hits taken by every boss of the stage together.
    std::int32_t hits = 0;
};

/// Floating up out of the arena; once there it lingers, then leaves play and brings on the
/// papier-mâché boss.
class BossDeathState final : public CElementStateBase<Boss> {
public:
    static constexpr glm::vec3 kExitPoint{18.0f, 200.0f, 0.0f};
    static constexpr float kExitSpeed = 15.0f;
    /// Closer than this the boss has arrived.
    static constexpr float kArrivalDistance = 1.0f;
    /// Frames it lingers once arrived.
    static constexpr std::int32_t kLingerFrames = 30;

    /// Leaving clip, the exit point.
    void Enter(Boss* boss) override;
    /// Rises towards the exit point; once there, lingers, then finishes the boss.
    void Execute(Boss* boss) override;
    void Exit(Boss*) override {}

    std::int32_t deathFrames = 0;
    glm::vec3 exitTarget{0.0f};
};

class BossStateStorage final : public ElementStateStorage<Boss> {
public:
    /// Pop, Wait, SideToSide, Attack, Damage, Death in the indices of BossState.
    void Build() {
        BuildStates<BossPopState, BossWaitState, BossSideToSideState, BossAttackState, BossDamageState,
                    BossDeathState>();
    }
};
