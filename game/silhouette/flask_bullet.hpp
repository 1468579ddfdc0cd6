#pragma once

#include "game/silhouette/silhouette_item.hpp"
#include "game/silhouette/silhouette_item_state_base.hpp"

// The flask's blast: an invisible sensor circle of item kind that flies straight up for 30
// frames, striking every enemy it passes. It stays whatever level the player steps to.

class CFlaskBulletStateStorage;

class CFlaskBullet final : public CSilhouetteItem<CFlaskBullet, CFlaskBulletStateStorage> {
public:
    static constexpr ItemKind kKind = kItemFlaskBullet;
    static constexpr ItemUpdateRule kUpdateRule{false, true};
    /// Frames the blast flies.
    static constexpr std::int32_t kFlightFrames = 30;

    CFlaskBullet() = default;
    /// A clone with this bullet's parameter.
    CFlaskBullet(const CFlaskBullet&) = default;

    /// The sensor body, the flight, the draw list.
    void Init() override;
    /// Nothing: the blast is unseen.
    void Draw() override {}
    /// Twice the flask's size, at the flask's position, with its flight time.
    void Place(const glm::vec3& position, std::int32_t depthLevel, float size) override;
};

using CFlaskBulletStateBase = CSilhouetteItemStateBase<CFlaskBullet>;

/// Flying straight up.
class CFlaskBulletFireState final : public CFlaskBulletStateBase {
public:
    /// Launches the body upwards.
    void Enter(CFlaskBullet* bullet) override;
    /// The bullet's flight.
    void Execute(CFlaskBullet* bullet) override;
};

class CFlaskBulletStateStorage final : public ElementStateStorage<CFlaskBullet> {
public:
    static constexpr std::int32_t kFire = 0;

    /// Fire.
    void Build() { BuildStates<CFlaskBulletFireState>(); }
};
