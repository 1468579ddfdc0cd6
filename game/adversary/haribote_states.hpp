#pragma once

#include "game/element/element_state_base.hpp"
#include "game/element/element_state_storage.hpp"

#include <cstdint>

class HariboteBoss;
class HariboteEnemy;

// The papier-mâché figures wait, then toss minions until the final layer move is armed, then
// burst apart for the rest of the stage. One object of each state serves all four figures, so
// each figure's update advances the one shared counter: with four figures a counter grows by
// four per frame, which is what spaces the minions and the bursts as the stage plays them.

/// The indices of the figures' states in HariboteBossStateStorage.
namespace HariboteBossState {
inline constexpr std::int32_t kWait = 0;
inline constexpr std::int32_t kAttack = 1;
inline constexpr std::int32_t kDeath = 2;
} // namespace HariboteBossState

/// The indices of the minions' states in HariboteEnemyStateStorage.
namespace HariboteEnemyState {
inline constexpr std::int32_t kWait = 0;
} // namespace HariboteEnemyState

/// Hanging above the arena while the assistant remarks on the wait.
class HariboteBossWaitState final : public CElementStateBase<HariboteBoss> {
public:
    /// The shared count at which a figure starts tossing.
    static constexpr std::int32_t kWaitLength = 30;

    /// Restarts the shared count and tells the assistant the figures are waiting.
    void Enter(HariboteBoss* boss) override;
    /// Attack once the shared count has reached kWaitLength; counts one in every case.
    void Execute(HariboteBoss* boss) override;
    void Exit(HariboteBoss*) override {}

    std::int32_t waitFrames = 0;
};

/// Tossing minions; after a while the broken boss's camera framing and backdrop are let go.
class HariboteBossAttackState final : public CElementStateBase<HariboteBoss> {
public:
    /// A figure pulses for a minion whenever it sees the shared count at a multiple of this.
    static constexpr std::int32_t kSpawnInterval = 50;
    /// From this shared count on, the boss's broken state and the raised backdrop are cleared.
    static constexpr std::int32_t kReleaseBackdropFrames = 420;

    /// The tossing clip, the assistant's wait remark withdrawn, the shared count restarted.
    void Enter(HariboteBoss* boss) override;
    /// Death once the final layer move is armed; otherwise the pulse and one more count.
    void Execute(HariboteBoss* boss) override;
    void Exit(HariboteBoss*) override {}

    std::int32_t attackFrames = 0;
};

/// Falling apart: from late on, a burst now and then around the figure. It never ends.
class HariboteBossDeathState final : public CElementStateBase<HariboteBoss> {
public:
    /// No burst before the shared count reaches this.
    static constexpr std::int32_t kFirstBurstFrames = 1290;
    /// A burst whenever a figure sees the shared count at a multiple of this.
    static constexpr std::int32_t kBurstInterval = 60;
    /// Bursts are drawn this large.
    static constexpr float kBurstScale = 4.0f;

    /// Restarts the shared count.
    void Enter(HariboteBoss*) override;
    /// A burst at a random point near the figure when the count calls for one; counts one.
    void Execute(HariboteBoss* boss) override;
    void Exit(HariboteBoss*) override {}

    std::int32_t deathFrames = 0;
};

/// A tossed minion only flies; it counts the frames it has flown.
class HariboteEnemyWaitState final : public CElementStateBase<HariboteEnemy> {
public:
    /// Restarts the shared count.
    void Enter(HariboteEnemy*) override;
    /// Counts one.
    void Execute(HariboteEnemy*) override;
    void Exit(HariboteEnemy*) override {}

    std::int32_t frames = 0;
};

class HariboteBossStateStorage final : public ElementStateStorage<HariboteBoss> {
public:
    /// Wait, Attack, Death in the indices of HariboteBossState.
    void Build() { BuildStates<HariboteBossWaitState, HariboteBossAttackState, HariboteBossDeathState>(); }
};

class HariboteEnemyStateStorage final : public ElementStateStorage<HariboteEnemy> {
public:
    /// Wait in the index of HariboteEnemyState.
    void Build() { BuildStates<HariboteEnemyWaitState>(); }
};
