#pragma once

#include "game/silhouette/silhouette_item.hpp"
#include "game/silhouette/silhouette_item_state_base.hpp"

// The flask, a triangle under a stick: it has no body and no picture of its own (its appearance
// effect is its picture); 25 frames after it was made it fires one blast straight up, a flask
// bullet, and then lingers while the effects play out.

class CFlaskStateStorage;

class CFlask final : public CSilhouetteItem<CFlask, CFlaskStateStorage> {
public:
    static constexpr ItemKind kKind = kItemFlask;
    static constexpr ItemUpdateRule kUpdateRule{};
    /// Frames from the flask's making to its blast.
    static constexpr std::int32_t kFuseFrames = 25;

    CFlask() = default;
    /// A clone with this flask's parameter.
    CFlask(const CFlask&) = default;

    /// Starts its wait and counts the flask made.
    void Init() override;
    /// Half its size above the silhouette's centre, with the fuse set.
    void Place(const glm::vec3& position, std::int32_t depthLevel, float size) override;
};

using CFlaskStateBase = CSilhouetteItemStateBase<CFlask>;

/// The fuse: the appearance effect plays while the counter runs down.
class CFlaskIdleState final : public CFlaskStateBase {
public:
    /// The appearance effect.
    void Enter(CFlask* flask) override;
    /// Fires when the fuse runs out.
    void Execute(CFlask* flask) override;
};

/// The blast has gone; the flask waits, then is finished.
class CFlaskActiveState final : public CFlaskStateBase {
public:
    /// Fires the flask bullet and waits as long as the latest effect still runs.
    void Enter(CFlask* flask) override;
    /// Finished when the wait runs out.
    void Execute(CFlask* flask) override;
};

class CFlaskStateStorage final : public ElementStateStorage<CFlask> {
public:
    static constexpr std::int32_t kIdle = 0;
    static constexpr std::int32_t kActive = 1;

    /// Idle, Active.
    void Build() { BuildStates<CFlaskIdleState, CFlaskActiveState>(); }
};
