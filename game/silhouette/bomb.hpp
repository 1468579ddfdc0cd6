#pragma once

#include "game/silhouette/silhouette_item.hpp"
#include "game/silhouette/silhouette_item_state_base.hpp"

// The bomb, a circle on a stick: its fuse burns as long as its fuse effect plays, then it explodes
// into a large circle of item kind that lasts as long as the explosion effect. Stepping to
// another depth level while the fuse burns takes the bomb away unexploded.

class CBombStateStorage;

class CBomb final : public CSilhouetteItem<CBomb, CBombStateStorage> {
public:
    static constexpr ItemKind kKind = kItemBomb;
    static constexpr ItemUpdateRule kUpdateRule{};
    /// Radius of the explosion.
    static constexpr float kBlastRadius = 50.0f;

    CBomb() = default;
    /// A clone with this bomb's parameter.
    CBomb(const CBomb&) = default;

    /// Lights the fuse; counts the bomb made.
    void Init() override;
    /// Nothing: the fuse and the explosion are effects.
    void Draw() override {}
    /// Twice the silhouette's size, half its new size above the silhouette's centre.
    void Place(const glm::vec3& position, std::int32_t depthLevel, float size) override;

    /// The explosion.
    Tumble::Physics::Module::MaterialBody secondBody;
};

using CBombStateBase = CSilhouetteItemStateBase<CBomb>;

/// The fuse burning.
class CBombIdleState final : public CBombStateBase {
public:
    /// The fuse effect; its duration is the fuse.
    void Enter(CBomb* bomb) override;
    /// Explodes when the fuse has burnt.
    void Execute(CBomb* bomb) override;
    /// The bomb leaves the draw list for good.
    void Exit(CBomb* bomb) override;
};

/// Exploding.
class CBombActiveState final : public CBombStateBase {
public:
    /// The explosion effect and the blast body, which lasts as long as the effect.
    void Enter(CBomb* bomb) override;
    /// Finished when the explosion is over.
    void Execute(CBomb* bomb) override;
};

class CBombStateStorage final : public ElementStateStorage<CBomb> {
public:
    static constexpr std::int32_t kIdle = 0;
    static constexpr std::int32_t kActive = 1;

    /// Idle, Active.
    void Build() { BuildStates<CBombIdleState, CBombActiveState>(); }
};
