#pragma once

#include "engine/graphics/board_polygon.hpp"
#include "game/effect/effect_type.hpp"
#include "game/element/3d_element_base.hpp"
#include "game/element/element_state_machine.hpp"
#include "game/element/placement_rows.hpp"
#include "game/physics/material_body.hpp"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

// The shapes the player carries and joins: a circle, a triangle and a stick. Where a material
// lies relative to the player's level decides everything about it: on the player's level it is
// solid, outlined, carryable and joinable; in front it is a flat black silhouette; behind it is
// blurred and touches only its own level. Its seven states (silhouette_material_states.hpp)
// move it between those places, through carrying and joining, and out of play and back.

/// The three shapes; the numbers matter, the pair rule derives the item from them.
enum class MaterialKind : std::int32_t { Circle = 0, Triangle = 1, Stick = 2 };

/// Where a material is and what it is doing; the states write most of it.
struct SilhouetteMaterialParameter {
    virtual ~SilhouetteMaterialParameter() = default;
    MaterialKind kind = MaterialKind::Circle;
    /// The shape's centre; x and y follow the body, z the depth rule.
    glm::vec3 position{0.0f};
    /// Half-extent of the shape.
    float size = 0.0f;
    /// The state the material is in; the value present at Init selects the first state.
    std::int32_t stateIndex = 0;
    std::int32_t depthLevel = 0;
    std::string texturePath;
    /// Frames left before the material comes back into play.
    std::int32_t respawnCountdown = 0;
    /// 0 silhouette (in front), 1 active (the player's level), 2 behind.
    std::int32_t drawMode = 0;
    /// Delete in the next reap.
    std::uint8_t removeFlag = 0;
    /// The player holds it.
    std::uint8_t heldFlag = 0;
    /// Dropped onto `partner` and being joined to it.
    std::uint8_t joiningFlag = 0;
    /// Another material is being joined onto this one.
    std::uint8_t joinedFlag = 0;
    /// Left play (fell out of the world or was used up by an item).
    std::uint8_t lostFlag = 0;
    /// Carried at least once since it was (re)spawned: its body may be dynamic.
    std::uint8_t dynamicFlag = 0;
    /// Deleted instead of respawning when lost (triangles dropped by the boss).
    std::uint8_t noRespawnFlag = 0;
};

/// Where a lost material comes back; filled once when it is placed.
struct SilhouetteMaterialRespawnParameter {
    virtual ~SilhouetteMaterialRespawnParameter() = default;
    glm::vec3 respawnPosition{0.0f};
    std::int32_t respawnDepthLevel = 0;
};

class CSilhouetteMaterialBase : public C3DElementBase {
public:
    /// Half-extent of every placed material.
    static constexpr float kSize = 3.4f;
    /// The density the states ask for when they want a falling body.
    static constexpr float kFallingDensity = 10.0f;

    /// Leaves the draw list if it is still in it; the body leaves the world with it.
    ~CSilhouetteMaterialBase() override;

    /// Board, body (static unless dropped by the boss), state machine in `stateIndex`, draw list.
    void Init() override;
    /// Leaves the draw list, deletes the state machine and lets go of any material that was
    /// being joined to this one.
    void Uninit() override;
    /// The state, the fall-out test, the view depth and the glow request while active.
    void Update() override;
    /// The board in the draw mode of its place relative to the player.
    void Draw() override;
    /// The board's plane.
    std::optional<float> FlatPlaneZ() const override { return drawable.FacingPlaneZ(); }
    /// A new material of the same kind, copied member by member.
    virtual std::unique_ptr<CSilhouetteMaterialBase> Clone() const = 0;
    /// Places a material made by code at (x, y) in world units on `level`, standing on y.
    void PlaceAt(std::int32_t level, float x, float y);
    /// Places a material from its placement row: the row's y is the bottom of the shape.
    void Place(const ObjectPlacementRow& row);
    /// Builds the kind's body at `position` (nothing if it has one). The density counts only
    /// for a material that may move (see `MayMove`); otherwise the body is static.
    virtual void CreateBody(glm::vec2 position, float size, float density, float restitution,
                            float friction) = 0;
    /// Builds the kind's shape turned upside down (triangles) or across (sticks), with the
    /// density as given; circles build nothing.
    virtual void CreateTurnedBody(glm::vec2 position, float size, float density, float restitution,
                                  float friction) = 0;
    /// Keeps z on the depth rule shared with the terrain.
    void FollowPlayerDepth();

    /// The relation code (LayerRelation) of the material's level to the player's.
    std::int32_t RelationToPlayer() const;
    /// Back into play at the respawn place, static, in the state its level's relation gives.
    void Respawn();
    /// Changes to the state at `index` of the material states.
    void ChangeState(std::int32_t index);

    /// Destroys the body, then builds it again as a static body.
    void RebuildStatic();
    /// Destroys the body, then builds it again asking for a falling body.
    void RebuildDynamic();
    /// x and y from the body, and the board to the position.
    void FollowBody();
    /// Stops the body's horizontal motion, keeping its fall.
    void StopSliding();
    /// Moves the board to the position.
    void PlaceBoard();
    /// Out of play until it respawns: no body, not drawn.
    void LeavePlay();

    SilhouetteMaterialParameter parameter;
    SilhouetteMaterialRespawnParameter respawnParameter;
    Karst::DirectX::Primitive::BoardPolygon drawable;
    Tumble::Physics::Module::MaterialBody body;
    std::unique_ptr<CElementStateMachine<CSilhouetteMaterialBase>> stateMachine;
    /// The material this one is being joined onto (not owned); meaningful while `joiningFlag`.
    CSilhouetteMaterialBase* partner = nullptr;

protected:
    explicit CSilhouetteMaterialBase(MaterialKind kind);
    /// Copies the placement and flags; the copy builds its own board, body and machine in Init.
    CSilhouetteMaterialBase(const CSilhouetteMaterialBase& other);

    /// The density a body is built with: as asked for a material that may move, else 0.
    float EffectiveDensity(float density) const;
    /// Whether the material may have a moving body: carried since its spawn, or (triangles)
    /// dropped by the boss.
    virtual bool MayMove() const;
    /// Half-width and half-height of the kind's board.
    virtual glm::vec2 BoardHalfSize() const = 0;
    /// How far above its placement row's y the kind's centre sits.
    virtual float PlacementRaise() const = 0;
    /// The texture of a material placed by code.
    virtual const char* PlaceAtTexture() const = 0;
    /// The glow the material asks for while it is on the player's level.
    virtual EffectType GlowEffect() const = 0;
    /// Whether a material placed by code is deleted instead of respawning.
    virtual bool PlacedAtIsDisposable() const { return false; }

private:
    void RequestGlow();
    void ForgetAsPartner();

    /// Frames until the next glow request.
    std::int32_t effectCountdown = 0;
};
