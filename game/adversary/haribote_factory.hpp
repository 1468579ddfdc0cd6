#pragma once

#include "game/adversary/haribote_boss.hpp"
#include "game/adversary/haribote_enemy.hpp"
#include "game/adversary/haribote_states.hpp"
#include "game/element/factory.hpp"

// The papier-mâché phase's two prototypes, the figure and its minion, with the shared states of
// each; the stage's list work makes every figure and minion as a clone of them.
class HariboteFactory final : public Factory<HariboteBase> {
public:
    static constexpr const char* kBossName = "HariboteBoss";
    static constexpr const char* kEnemyName = "HariboteEnemy";

    HariboteFactory() = default;
    ~HariboteFactory() {
        ProcessWide<HariboteBossStateStorage>::Delete();
        ProcessWide<HariboteEnemyStateStorage>::Delete();
    }

    /// Keeps both prototypes and makes both state storages.
    void Register() {
        AddPrototype(kBossName, std::make_unique<HariboteBoss>());
        EnsureStateStorage<HariboteBossStateStorage>();
        AddPrototype(kEnemyName, std::make_unique<HariboteEnemy>());
        EnsureStateStorage<HariboteEnemyStateStorage>();
    }
};
