#pragma once

#include "game/adversary/enemy.hpp"
#include "game/adversary/enemy_states.hpp"
#include "game/element/factory.hpp"

// The enemies' one prototype, "Enemy", and their shared states: every character placement row
// of an enemy becomes a clone of it.
class EnemyFactory final : public Factory<Enemy> {
public:
    /// The prototype's name, which is also the type of the character rows that place enemies.
    static constexpr const char* kEnemyName = "Enemy";

    EnemyFactory() = default;
    ~EnemyFactory() { ProcessWide<EnemyStateStorage>::Delete(); }

    /// Keeps the prototype and makes the enemies' state storage.
    void Register() {
        AddPrototype(kEnemyName, std::make_unique<Enemy>());
        EnsureStateStorage<EnemyStateStorage>();
    }
};
