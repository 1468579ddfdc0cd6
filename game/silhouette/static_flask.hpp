#pragma once

#include "engine/graphics/board_polygon.hpp"
#include "game/element/element_state_base.hpp"
#include "game/element/element_state_machine.hpp"
#include "game/element/element_state_storage.hpp"
#include "game/silhouette/silhouette_object.hpp"

#include <memory>

// A flask fixed in the stage: a triangle with a stick standing on it, the silhouette of a
// flask. When the player steps from its level to one behind it, it makes a flask item at its
// own place and leaves play for a while.
class CStaticFlask final : public CSilhouetteObjectBase {
public:
    /// The triangle's half-extent.
    static constexpr float kBodySize = 3.4f;

    CStaticFlask() = default;
    /// A clone copies the placement only; its body, pictures and machine are made by its Init.
    CStaticFlask(const CStaticFlask& other);
    ~CStaticFlask() override;

    /// The triangle's picture, the neck's picture above it, the static triangle body, the Active
    /// state and the draw list.
    void Init() override;
    /// Leaves the draw list and deletes the state machine.
    void Uninit() override;
    /// Runs the state, then refreshes the view depth from the picture.
    void Update() override;
    /// The triangle, then the neck, in the current draw mode.
    void Draw() override;
    /// The nearer of the triangle's and the neck's planes, when both face the camera.
    std::optional<float> FlatPlaneZ() const override;
    /// A new static flask with this one's placement.
    std::unique_ptr<CSilhouetteObjectBase> Clone() const override;
    /// Placement with the row's position as the bottom of the triangle.
    void Place(const ObjectPlacementRow& row) override;
    /// The triangle (pointing up) of half-extent `size` at `position`, rotation fixed.
    void CreateBody(glm::vec2 position, float size, Tumble::Physics::FixtureMaterial material) override;

    /// Copies the body's position into the flask's position and moves the triangle's picture
    /// there and the neck's picture to the flask's z.
    void FollowBody();
    /// Makes the flask item at the flask's place on the player's level; the flask is used.
    void MakeFlask();
    /// Takes the body out of the world and the flask out of the draw list.
    void LeavePlay();
    /// Back at the placement after the respawn wait, static, in the state that fits the
    /// player's level, in the draw list.
    void Respawn();
    /// Changes to the state at `index` of the static flask's storage.
    void ChangeState(std::int32_t index);

    std::unique_ptr<CElementStateMachine<CStaticFlask>> stateMachine;
    /// The stick standing on the triangle; it has no body.
    Karst::DirectX::Primitive::BoardPolygon neckDrawable;
};

/// In a level in front of the player: a silhouette, in front of the player's level in the filters.
class CStaticFlaskFrontState final : public CElementStateBase<CStaticFlask> {
public:
    void Enter(CStaticFlask* flask) override;
    void Execute(CStaticFlask* flask) override;
    void Exit(CStaticFlask*) override {}
};

/// In the player's level: solid and outlined; stepping behind it makes the flask.
class CStaticFlaskActiveState final : public CElementStateBase<CStaticFlask> {
public:
    void Enter(CStaticFlask* flask) override;
    void Execute(CStaticFlask* flask) override;
    void Exit(CStaticFlask*) override {}
};

/// Behind the player's level; its filter is picked once, on entry, by how far behind it lies.
class CStaticFlaskBackState final : public CElementStateBase<CStaticFlask> {
public:
    void Enter(CStaticFlask* flask) override;
    void Execute(CStaticFlask* flask) override;
    void Exit(CStaticFlask*) override {}
};

/// Out of play after making its flask: no body, not drawn; respawns when the wait runs out.
class CStaticFlaskWaitRespawnState final : public CElementStateBase<CStaticFlask> {
public:
    void Enter(CStaticFlask* flask) override;
    void Execute(CStaticFlask* flask) override;
    void Exit(CStaticFlask*) override {}
};

class CStaticFlaskStateStorage final : public ElementStateStorage<CStaticFlask> {
public:
    /// Front, Active, Back, WaitRespawn in the indices of SilhouetteObjectState.
    void Build() {
        BuildStates<CStaticFlaskFrontState, CStaticFlaskActiveState, CStaticFlaskBackState,
                    CStaticFlaskWaitRespawnState>();
    }
};
