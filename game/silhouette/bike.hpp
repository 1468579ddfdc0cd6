#pragma once

#include "game/silhouette/silhouette_item.hpp"
#include "game/silhouette/silhouette_item_state_base.hpp"

// The bike, two circles: a heavy wheel that waits, solid, for the player to step on top of it,
// then carries the player to the right, faster every frame, until it hits an enemy, the player
// jumps off or it falls out of the stage. While ridden it holds the player's position and the
// player has no body of its own.

class CBikeStateStorage;

class CBike final : public CSilhouetteItem<CBike, CBikeStateStorage> {
public:
    static constexpr ItemKind kKind = kItemBike;
    static constexpr ItemUpdateRule kUpdateRule{true, true};

    CBike() = default;
    /// A clone with this bike's parameter.
    CBike(const CBike&) = default;

    /// The hidden animated board, the wheel body, the state machine; counts the bike made.
    void Init() override;
    /// Its size above the silhouette's centre, so the wheel stands where the pair stood.
    void Place(const glm::vec3& position, std::int32_t depthLevel, float size) override;

    /// The sensor box that looks for enemies while the bike is ridden.
    Tumble::Physics::Module::MaterialBody secondBody;
};

using CBikeStateBase = CSilhouetteItemStateBase<CBike>;

/// Waiting, still, for the player to stand on it; shown once its appearance effect has played.
class CBikeIdleState final : public CBikeStateBase {
public:
    /// The appearance effect; its duration is the wait before the bike is shown.
    void Enter(CBike* bike) override;
    /// Holds the bike still sideways, shows it when the wait is over, and takes the player on
    /// when it stands on the bike.
    void Execute(CBike* bike) override;
};

/// Ridden: rolling to the right with the player on top.
class CBikeActiveState final : public CBikeStateBase {
public:
    /// Asks the player to ride, builds the enemy sensor and shows the bike.
    void Enter(CBike* bike) override;
    /// Speeds up, carries the player, and ends the ride on an enemy, when the player jumps off or
    /// when the bike has fallen out of the stage.
    void Execute(CBike* bike) override;
};

class CBikeStateStorage final : public ElementStateStorage<CBike> {
public:
    static constexpr std::int32_t kIdle = 0;
    static constexpr std::int32_t kActive = 1;

    /// Idle, Active.
    void Build() { BuildStates<CBikeIdleState, CBikeActiveState>(); }
};
