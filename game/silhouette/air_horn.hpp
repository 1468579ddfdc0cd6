#pragma once

#include "game/silhouette/silhouette_item.hpp"
#include "game/silhouette/silhouette_item_state_base.hpp"

// The air horn, a circle beside a triangle: its appearance effect is its picture; 10 frames after
// it was made it fires one wide blast to the right (an air horn bullet). It then stays, unseen,
// until the player leaves its depth level, so it fires exactly once.

class CAirHornStateStorage;

class CAirHorn final : public CSilhouetteItem<CAirHorn, CAirHornStateStorage> {
public:
    static constexpr ItemKind kKind = kItemAirHorn;
    static constexpr ItemUpdateRule kUpdateRule{};
    /// Frames from the horn's making to its blast.
    static constexpr std::int32_t kWindUpFrames = 10;

    CAirHorn() = default;
    /// A clone with this horn's parameter.
    CAirHorn(const CAirHorn&) = default;

    /// The hidden board, the state machine, the draw list; counts the horn and shows its effect.
    void Init() override;
    /// Twice the silhouette's size, standing its new size above the silhouette's centre.
    void Place(const glm::vec3& position, std::int32_t depthLevel, float size) override;
};

using CAirHornStateBase = CSilhouetteItemStateBase<CAirHorn>;

/// Winding up for the blast.
class CAirHornIdleState final : public CAirHornStateBase {
public:
    /// Starts the wind-up.
    void Enter(CAirHorn* horn) override;
    /// Blows when the wind-up is over.
    void Execute(CAirHorn* horn) override;
    /// The horn leaves the draw list for good.
    void Exit(CAirHorn* horn) override;
};

/// Blown: fires the blast on entry and never finishes on its own.
class CAirHornActiveState final : public CAirHornStateBase {
public:
    /// Fires the air horn bullet.
    void Enter(CAirHorn* horn) override;
    /// The shared active wait, which has nothing left to count.
    void Execute(CAirHorn* horn) override;
};

class CAirHornStateStorage final : public ElementStateStorage<CAirHorn> {
public:
    static constexpr std::int32_t kIdle = 0;
    static constexpr std::int32_t kActive = 1;

    /// Idle, Active.
    void Build() { BuildStates<CAirHornIdleState, CAirHornActiveState>(); }
};
