/*
 * Carries one terrain piece from its placement row to the screen. Place fills the parameter record
 * and Init builds the outline body, board and state machine from it, so the record must be filled
 * before Init. Each Update runs the state first and then copies the record's position to the
 * board. Draw and MarkCover pass the record's state index on as the depth mode, since both number
 * front, active and back as 0, 1 and 2.
 */
#include "game/layer/layer.hpp"

#include "engine/graphics/depth_of_field.hpp"
#include "game/element/element_storage.hpp"
#include "game/element/process_wide.hpp"
#include "game/layer/depth_mode_drawing.hpp"
#include "game/layer/layer_relation.hpp"
#include "game/layer/layer_states.hpp"
#include "game/layer/player_depth_follow.hpp"
#include "game/physics/collision_filter_table.hpp"
#include "game/physics/contact_kind.hpp"
#include "game/physics/outline_body_loader.hpp"
#include "game/player/player.hpp"

namespace {

/// Filter entry of terrain at or in front of the player's level before its state picks one.
constexpr std::int32_t kInitialFilterEntry = 3;
/// Kept from the placement for whoever edits stages; the game never reads it.
constexpr float kPlacementMarker = 10.0f;

} // namespace

CLayer::CLayer(const CLayer& other) : C3DElementBase(other), parameter(other.parameter) {}

CLayer::~CLayer() {
    RemoveFromDrawer();
}

std::unique_ptr<CLayer> CLayer::Clone() const {
    return std::make_unique<CLayer>(*this);
}

void CLayer::Place(std::int32_t index, const ObjectPlacementRow& row) {
    parameter.index = index;
    parameter.depthLevel = row.layer;
    const glm::vec2 xy = row.WorldPosition();
    // A row x of 250 becomes 25 world units; z comes from the level alone, and the row's own z is
    // not used.
    parameter.position = glm::vec3(xy.x, xy.y, DepthOfLevel(row.layer));
    parameter.texturePath = row.resourcePaths.empty() ? std::string() : row.resourcePaths.front();
    parameter.outlinePath = row.polygonPath;
    parameter.stateIndex = CLayerStateStorage::kActive;
    parameter.placementExtras.back() = kPlacementMarker;
}

void CLayer::Init() {
    Tumble::Physics::OutlineExtents extents;
    // Loaded before the board is made, because the outline's extents give the board its half width
    // and half height.
    Tumble::Physics::LoadOutlineBody(outlineBody, b2Vec2(parameter.position.x, parameter.position.y), extents,
                                     parameter.outlinePath);
    Karst::DirectX::Primitive::BoardSizeRecord size;
    size.halfWidth = extents.halfWidth;
    size.halfHeight = extents.halfHeight;
    board.CreateBoard(parameter.texturePath, size, parameter.position, 0, 0.0f);
    // The drawer draws terrain inside the depth-of-field capture; the device manager's own pass
    // would draw it a second time, sharp, over the composite.
    board.autoDraw = false;
    board.shader = Karst::DirectX::Shader::DepthOfField::Instance();
    outlineBody.ApplyFilter(kInitialFilterEntry);
    outlineBody.SetKind(Tumble::Physics::ContactKind::kGround);
    stateMachine = std::make_unique<CElementStateMachine<CLayer>>(this);
    stateMachine->Start(EnsureStateStorage<CLayerStateStorage>().GetState(parameter.stateIndex));
    AddToDrawer();
}

void CLayer::Uninit() {
    stateMachine.reset();
}

void CLayer::Update() {
    if (stateMachine) {
        // Runs before the board is moved, so a depth the state changes shows in the same frame.
        stateMachine->Update();
    }
    board.SetPosition(parameter.position);
    UpdateViewDepth(parameter.position);
}

void CLayer::Draw() {
    DrawWithDepthMode(parameter.stateIndex, board);
}

std::optional<float> CLayer::FlatPlaneZ() const {
    return board.FacingPlaneZ();
}

void CLayer::MarkCover(Karst::DirectX::Primitive::CoverMarks& marks) {
    MarkCoverWithDepthMode(parameter.stateIndex, board, marks);
}

std::int32_t CLayer::RelationToPlayer() const {
    const CPlayer* player = RunningPlayer();
    // A piece on level 3 with the player on level 1 lies two levels behind: 5 - 1 + 2 gives code
    // 6.
    return LayerRelation::Of(parameter.depthLevel, player != nullptr ? player->parameter.depthLevel : 0);
}

void CLayer::UpdateDepth() {
    // During a backward switch with the player on level 2 at z 20, a level 0 piece at a smaller z
    // moves to 20 - 2 * 0.1 = 19.8.
    parameter.position.z = FollowPlayerDepth(parameter.position.z, parameter.depthLevel);
}
