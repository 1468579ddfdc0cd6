#pragma once

#include "game/silhouette/silhouette_item.hpp"
#include "game/silhouette/silhouette_item_state_base.hpp"

// The jump stool, one triangle upside down on another: solid ground that waits for the player to
// step on top of it, then throws the player into a high jump and disappears once its spring
// effect has played.

class CJumpStoolStateStorage;

class CJumpStool final : public CSilhouetteItem<CJumpStool, CJumpStoolStateStorage> {
public:
    static constexpr ItemKind kKind = kItemJumpStool;
    static constexpr ItemUpdateRule kUpdateRule{true, true};

    CJumpStool() = default;
    /// A clone with this stool's parameter.
    CJumpStool(const CJumpStool&) = default;

    /// The hidden board, the solid body, the state machine; counts the stool made.
    void Init() override;
    /// One and a half times the silhouette's size, centred on it.
    void Place(const glm::vec3& position, std::int32_t depthLevel, float size) override;
    /// A box of half-extents (size, size) the player can stand on, of the terrain's kind.
    bool CreateBody(glm::vec2 position, float size, Tumble::Physics::FixtureMaterial material) override;
};

using CJumpStoolStateBase = CSilhouetteItemStateBase<CJumpStool>;

/// Waiting for the player to stand on it; shown once its appearance effect has played.
class CJumpStoolIdleState final : public CJumpStoolStateBase {
public:
    /// The appearance effect; its duration is the wait before the stool is shown.
    void Enter(CJumpStool* stool) override;
    /// Shows the stool when the wait is over, and springs when the player stands on it.
    void Execute(CJumpStool* stool) override;
};

/// Sprung: the player is thrown up, the stool is hidden and goes when its spring effect ends.
class CJumpStoolActiveState final : public CJumpStoolStateBase {
public:
    /// Asks the player for a high jump, plays the spring effect and hides the stool.
    void Enter(CJumpStool* stool) override;
    /// Finished when the spring effect is over.
    void Execute(CJumpStool* stool) override;
};

class CJumpStoolStateStorage final : public ElementStateStorage<CJumpStool> {
public:
    static constexpr std::int32_t kIdle = 0;
    static constexpr std::int32_t kActive = 1;

    /// Idle, Active.
    void Build() { BuildStates<CJumpStoolIdleState, CJumpStoolActiveState>(); }
};
