#pragma once

#include "engine/graphics/board_polygon.hpp"
#include "game/element/3d_element_base.hpp"
#include "game/element/family_pass.hpp"
#include "game/element/placement_rows.hpp"
#include "game/physics/fixture_material.hpp"
#include "game/physics/material_body.hpp"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

// A fixed stage prop that acts as a ready-made silhouette: the player cannot carry it, but when
// the player steps from its level to one behind it, it makes an item, leaves play and comes back
// a while later at its placement. Like the materials, it changes its collision filter and its
// look with where its level lies relative to the player's. The pendulum and the static flask are
// the two kinds.

/// Where an object is and what it is doing; placement fills it, the states keep it current.
struct SilhouetteObjectParameter {
    virtual ~SilhouetteObjectParameter() = default;
    /// A pendulum pairs only with objects of its own group; placement puts every object in
    /// group 0, so any object may be a pendulum's partner.
    std::int32_t pairingGroup = 0;
    /// x and y follow the body; z is the depth the object is drawn at.
    glm::vec3 position{0.0f};
    /// Pendulum only: +1, -1 or 0, the side the ball starts displaced to.
    float swingSide = 0.0f;
    /// The pendulum's ball radius, the static flask's triangle half-extent.
    float size = 0.0f;
    /// Index of the current state; every state's Enter writes its own.
    std::int32_t stateIndex = 0;
    std::string texturePath;
    std::int32_t depthLevel = 0;
    /// Frames left of the respawn wait.
    std::int32_t respawnCountdown = 0;
    /// How Draw shows the object (a DepthMode): silhouette, active or behind.
    std::int32_t drawMode = 0;
    /// Read by the family pass's reap step; objects stay for the whole stage and never set it.
    std::uint8_t removeFlag = 0;
    /// The object has made an item, or was a pendulum's partner in one, and goes to its
    /// respawn wait.
    std::uint8_t usedFlag = 0;
};

/// Where an object comes back after its respawn wait; filled once by placement.
struct SilhouetteObjectRespawnParameter {
    virtual ~SilhouetteObjectRespawnParameter() = default;
    glm::vec3 respawnPosition{0.0f};
    /// Kept from the placement; the respawn picks its state from the player's level instead.
    std::int32_t respawnStateIndex = 0;
    std::int32_t respawnDepthLevel = 0;
};

/// The state indices both objects' storages share.
namespace SilhouetteObjectState {
/// In a level in front of the player: a frozen black silhouette.
inline constexpr std::int32_t kFront = 0;
/// In the player's level: solid and outlined; stepping behind it makes the item.
inline constexpr std::int32_t kActive = 1;
/// In a level behind the player.
inline constexpr std::int32_t kBack = 2;
/// Out of play after making an item.
inline constexpr std::int32_t kWaitRespawn = 3;
} // namespace SilhouetteObjectState

class CSilhouetteObjectBase : public C3DElementBase {
public:
    /// Frames an object stays out of play after making an item.
    static constexpr std::int32_t kRespawnFrames = 300;

    /// Leaves the draw list, if it is still in it.
    ~CSilhouetteObjectBase() override;
    CSilhouetteObjectBase& operator=(const CSilhouetteObjectBase&) = delete;

    /// A new object of the same kind with this one's placement; the caller owns it. Its body,
    /// drawables and state machine are made by its Init.
    virtual std::unique_ptr<CSilhouetteObjectBase> Clone() const = 0;
    /// Takes the object's place, level and picture from a material placement row, and keeps that
    /// place as where the object respawns.
    virtual void Place(const ObjectPlacementRow& row) = 0;
    /// Builds the object's body at `position` with `material` (dynamic when its density is above
    /// 0) and gives it the kind of everything the player can stand on. Nothing while the body
    /// already has a Box2D body.
    virtual void CreateBody(glm::vec2 position, float size, Tumble::Physics::FixtureMaterial material) = 0;
    /// Moves the object's z the way terrain of its level moves while the player steps between
    /// levels.
    virtual void FollowPlayerDepth();
    /// The picture's plane.
    std::optional<float> FlatPlaneZ() const override { return drawable.FacingPlaneZ(); }

    /// The running player's depth level; 0 without a player.
    static std::int32_t PlayerLevel();
    /// The relation code (LayerRelation) of the object's level to the running player's.
    std::int32_t RelationToPlayer() const;
    /// Front, Active or Back, by where the object's level lies relative to the player's.
    std::int32_t StateForPlayerLevel() const;
    /// The state the object belongs in now: the respawn wait once used, otherwise the state for
    /// the player's level.
    std::int32_t NextStateIndex() const;
    /// Whether the object is out of play, waiting to respawn.
    bool IsWaitingToRespawn() const { return parameter.stateIndex == SilhouetteObjectState::kWaitRespawn; }
    /// Whether the object can still take part in an item: neither used (by an item made this
    /// frame) nor out of play waiting to respawn. One object never goes into two items, and one
    /// that has left the stage (no body, not drawn) into none.
    bool IsInPlay() const { return parameter.usedFlag == 0 && !IsWaitingToRespawn(); }

    SilhouetteObjectParameter parameter;
    SilhouetteObjectRespawnParameter respawnParameter;
    Karst::DirectX::Primitive::BoardPolygon drawable;
    Tumble::Physics::Module::MaterialBody body;

protected:
    CSilhouetteObjectBase() = default;
    /// Copies the placement only; the body and the drawables start empty.
    CSilhouetteObjectBase(const CSilhouetteObjectBase& other);

    /// The placement both kinds share: world position from the row's tenths, raised by `raise`,
    /// the level and its depth, the first picture, `size`, Active as the first state; then the
    /// same place as the respawn record.
    void PlaceFromRow(const ObjectPlacementRow& row, float size, float raise);
    /// Back at the respawn record's place and level, no longer used; returns the state that
    /// fits the player's level now.
    std::int32_t RestoreRespawnPlace();
};

/// Changes `object` (a pendulum or a static flask) to the state it belongs in now, unless that
/// is `current`, the state it runs.
template <typename Object>
void SettleFrom(Object& object, std::int32_t current) {
    const std::int32_t next = object.NextStateIndex();
    if (next != current) {
        object.ChangeState(next);
    }
}
