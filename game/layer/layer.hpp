#pragma once

#include "engine/graphics/board_polygon.hpp"
#include "game/element/3d_element_base.hpp"
#include "game/element/element_state_machine.hpp"
#include "game/element/placement_rows.hpp"
#include "game/layer/layer_parameter.hpp"
#include "game/physics/material_body.hpp"

#include <memory>

// One piece of a stage's terrain: a textured board on one depth level with a closed outline
// body. Relative to the player's level it stands in front, is active (the player's own level)
// or lies behind; that state picks its collision filter, how it is drawn and where in depth.
class CLayer final : public C3DElementBase {
public:
    CLayer() = default;
    /// A clone copies the placement only; its body, board and machine are made by its Init.
    CLayer(const CLayer& other);
    ~CLayer() override;

    /// Outline body, board, filter and kind, state machine, draw list.
    void Init() override;
    /// Deletes the state machine.
    void Uninit() override;
    /// Runs the state, moves the board to the piece's position and refreshes its view depth.
    void Update() override;
    /// The board in the current state's draw mode.
    void Draw() override;
    /// The board's plane.
    std::optional<float> FlatPlaneZ() const override;
    /// The board's opaque cover, when the current draw mode keeps the picture's alpha.
    void MarkCover(Karst::DirectX::Primitive::CoverMarks& marks) override;
    /// A new piece with this one's placement.
    std::unique_ptr<CLayer> Clone() const;
    /// Takes the piece's level, position, texture and outline from placement row index.
    void Place(std::int32_t index, const ObjectPlacementRow& row);
    /// Places the piece in z relative to the player: behind it at its own level's depth, at or in
    /// front of it pulled along with the player's last switch.
    void UpdateDepth();
    /// The piece's relation code to the player's level (the player of the running stage; level 0
    /// without one).
    std::int32_t RelationToPlayer() const;

    LayerParameter parameter;
    Karst::DirectX::Primitive::BoardPolygon board;
    Tumble::Physics::Module::MaterialBody outlineBody;
    std::unique_ptr<CElementStateMachine<CLayer>> stateMachine;
};
