#pragma once

#include "game/silhouette/silhouette_item.hpp"
#include "game/silhouette/silhouette_item_state_base.hpp"

// The air horn's blast: a wide, unseen sensor circle of item kind that flies to the right for
// 30 frames, whichever way the player faces, striking every enemy it passes. It stays whatever
// level the player steps to.

class CAirHornBulletStateStorage;

class CAirHornBullet final : public CSilhouetteItem<CAirHornBullet, CAirHornBulletStateStorage> {
public:
    static constexpr ItemKind kKind = kItemAirHornBullet;
    static constexpr ItemUpdateRule kUpdateRule{false, false};
    /// Frames the blast flies.
    static constexpr std::int32_t kFlightFrames = 30;

    CAirHornBullet() = default;
    /// A clone with this bullet's parameter.
    CAirHornBullet(const CAirHornBullet&) = default;

    /// The board (never drawn), the sensor body, the flight, the draw list.
    void Init() override;
    /// Nothing: the blast is unseen.
    void Draw() override {}
    /// Twice the horn's size, at the horn's position, with its flight time.
    void Place(const glm::vec3& position, std::int32_t depthLevel, float size) override;
};

using CAirHornBulletStateBase = CSilhouetteItemStateBase<CAirHornBullet>;

/// Flying to the right.
class CAirHornBulletFireState final : public CAirHornBulletStateBase {
public:
    /// Launches the body to the right.
    void Enter(CAirHornBullet* bullet) override;
    /// The bullet's flight.
    void Execute(CAirHornBullet* bullet) override;
};

class CAirHornBulletStateStorage final : public ElementStateStorage<CAirHornBullet> {
public:
    static constexpr std::int32_t kFire = 0;

    /// Fire.
    void Build() { BuildStates<CAirHornBulletFireState>(); }
};
