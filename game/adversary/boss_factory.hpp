#pragma once

#include "game/adversary/boss.hpp"
#include "game/adversary/boss_states.hpp"
#include "game/element/factory.hpp"

// The boss's one prototype, "Boss", and its shared states: the stage's bosses are clones of it.
class BossFactory final : public Factory<Boss> {
public:
    static constexpr const char* kPrototypeName = "Boss";

    BossFactory() = default;
    ~BossFactory() { ProcessWide<BossStateStorage>::Delete(); }

    /// Keeps the prototype and makes the bosses' state storage.
    void Register() {
        AddPrototype(kPrototypeName, std::make_unique<Boss>());
        EnsureStateStorage<BossStateStorage>();
    }
};
