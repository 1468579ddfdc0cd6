/*
 * Runs a fixed, flask-shaped prop through four states picked by where its level lies relative to
 * the player's. Update runs the current state's Execute, which moves the pictures with FollowBody
 * and then lets SettleFrom decide whether to change state. Making the item only marks the flask as
 * used; a later Execute turns that mark into the respawn wait, which destroys the body and leaves
 * the draw list until Respawn undoes both. The states hold no data of their own, so everything
 * that differs between flasks lives in the flask and its parameter record.
 */
#include "game/silhouette/static_flask.hpp"

#include "game/layer/depth_mode_drawing.hpp"
#include "game/physics/body_builders.hpp"
#include "game/physics/collision_filter_table.hpp"
#include "game/physics/contact_kind.hpp"
#include "game/silhouette/item_spawning.hpp"
#include "game/silhouette/silhouette_item.hpp"

#include <algorithm>
#include <array>
#include <box2d/b2_body.h>

namespace {

constexpr const char* kNeckTexture = "Resource/Texture/Material/OBJ_stick2.png";
/// The neck is a stick a third of the triangle wide and one and a half times as high, standing
/// one size above the triangle's centre.
constexpr float kNeckHalfWidthPerSize = 1.0f / 3.0f;
// With size 3.4 the neck is 5.1 half-high around a centre 3.4 above the triangle's, so it spans
// -1.7 to 8.5 from that centre and overlaps the triangle, whose tip is at 3.4.
constexpr float kNeckHalfHeightPerSize = 1.5f;
/// Weightless: the flask never moves.
constexpr Tumble::Physics::FixtureMaterial kFixedFlask{0.0f, 0.0f, 0.0f};
constexpr Tumble::Physics::BodyFlags kFlaskFlags{true, true};

CStaticFlaskStateStorage& StaticFlaskStates() {
    return EnsureStateStorage<CStaticFlaskStateStorage>();
}

} // namespace

// The state machine is left null because it is built around the address of one particular flask.
CStaticFlask::CStaticFlask(const CStaticFlask& other) : CSilhouetteObjectBase(other) {}

CStaticFlask::~CStaticFlask() = default;

std::unique_ptr<CSilhouetteObjectBase> CStaticFlask::Clone() const {
    return std::make_unique<CStaticFlask>(*this);
}

// The size also serves as the raise: the triangle's base lies one size below its centre, so a row
// at height 10 puts the centre at 13.4 and the base at 10.
void CStaticFlask::Place(const ObjectPlacementRow& row) {
    PlaceFromRow(row, kBodySize, kBodySize);
}

void CStaticFlask::CreateBody(glm::vec2 position, float size, Tumble::Physics::FixtureMaterial material) {
    const std::array<b2Vec2, 3> pointingUp{b2Vec2(-size, -size), b2Vec2(size, -size), b2Vec2(0.0f, size)};
    if (Tumble::Physics::BuildTriangleBody(body, b2Vec2(position.x, position.y), pointingUp, material,
                                           kFlaskFlags)) {
        body.SetKind(Tumble::Physics::ContactKind::kGround);
    }
}

void CStaticFlask::Init() {
    const float size = parameter.size;
    Karst::DirectX::Primitive::BoardSizeRecord triangle;
    triangle.halfWidth = size;
    triangle.halfHeight = size;
    drawable.CreateBoard(parameter.texturePath, triangle, parameter.position, 0, 0.0f);
    // The drawer draws both pictures inside the depth-of-field capture.
    drawable.autoDraw = false;

    Karst::DirectX::Primitive::BoardSizeRecord neck;
    neck.halfWidth = size * kNeckHalfWidthPerSize;
    neck.halfHeight = size * kNeckHalfHeightPerSize;
    neckDrawable.CreateBoard(std::string(kNeckTexture), neck, parameter.position + glm::vec3(0.0f, size, 0.0f), 0,
                             0.0f);
    neckDrawable.autoDraw = false;

    // The body comes before the state machine, because the states set its collision filter and
    // read its position.
    CreateBody(glm::vec2(parameter.position), size, kFixedFlask);
    stateMachine = std::make_unique<CElementStateMachine<CStaticFlask>>(this);
    stateMachine->Start(StaticFlaskStates().GetState(parameter.stateIndex));
    AddToDrawer();
}

void CStaticFlask::Uninit() {
    RemoveFromDrawer();
    stateMachine.reset();
}

void CStaticFlask::Update() {
    if (stateMachine) {
        stateMachine->Update();
    }
    // Taken after the state has run, so the depth matches where the picture was just moved.
    UpdateViewDepth(drawable.Position());
}

void CStaticFlask::Draw() {
    DrawWithDepthMode(parameter.drawMode, drawable);
    DrawWithDepthMode(parameter.drawMode, neckDrawable);
}

std::optional<float> CStaticFlask::FlatPlaneZ() const {
    const std::optional<float> triangle = drawable.FacingPlaneZ();
    const std::optional<float> neck = neckDrawable.FacingPlaneZ();
    if (!triangle || !neck) {
        return std::nullopt;
    }
    return std::min(*triangle, *neck);
}

// The body supplies x and y only; z comes from the parameter record. Without a body the last x and
// y stand. The neck needs just the new z, since the static triangle never shifts sideways or up.
void CStaticFlask::FollowBody() {
    if (const b2Body* triangle = body.GetBody()) {
        parameter.position.x = triangle->GetPosition().x;
        parameter.position.y = triangle->GetPosition().y;
    }
    drawable.SetPosition(parameter.position);
    glm::vec3 neck = neckDrawable.Position();
    neck.z = parameter.position.z;
    neckDrawable.SetPosition(neck);
}

void CStaticFlask::MakeFlask() {
    SpawnItem(std::string(ItemPrototypeName(kItemFlask)), parameter.position, PlayerLevel(), parameter.size);
    // From here NextStateIndex answers with the respawn wait and IsInPlay is false, so the flask
    // cannot go into a second item.
    parameter.usedFlag = 1;
}

void CStaticFlask::LeavePlay() {
    body.Destroy();
    RemoveFromDrawer();
}

void CStaticFlask::Respawn() {
    // Must come first: it restores the position the body is built at and clears the used mark,
    // which would otherwise send the flask straight back to waiting. The neck's z catches up at
    // the next FollowBody.
    const std::int32_t next = RestoreRespawnPlace();
    drawable.SetPosition(parameter.position);
    CreateBody(glm::vec2(parameter.position), parameter.size, kFixedFlask);
    parameter.stateIndex = next;
    stateMachine->Start(StaticFlaskStates().GetState(next));
    AddToDrawer();
}

void CStaticFlask::ChangeState(std::int32_t index) {
    stateMachine->ChangeState(StaticFlaskStates().GetState(index));
}

void CStaticFlaskFrontState::Enter(CStaticFlask* flask) {
    flask->parameter.stateIndex = SilhouetteObjectState::kFront;
    flask->parameter.drawMode = static_cast<std::int32_t>(DepthMode::Front);
    flask->body.ApplyFilter(Tumble::Physics::FilterEntry::kInFrontOfPlayer);
}

void CStaticFlaskFrontState::Execute(CStaticFlask* flask) {
    // Runs before FollowBody, which hands the new z to both pictures.
    flask->FollowPlayerDepth();
    flask->FollowBody();
    SettleFrom(*flask, SilhouetteObjectState::kFront);
}

void CStaticFlaskActiveState::Enter(CStaticFlask* flask) {
    flask->parameter.stateIndex = SilhouetteObjectState::kActive;
    flask->parameter.drawMode = static_cast<std::int32_t>(DepthMode::Active);
    flask->body.ApplyFilter(Tumble::Physics::FilterEntry::kPlayerLevel);
}

void CStaticFlaskActiveState::Execute(CStaticFlask* flask) {
    flask->FollowPlayerDepth();
    flask->FollowBody();
    // Only this state makes the item, so a flask that turns Front from Back or on respawning makes
    // none.
    if (flask->NextStateIndex() == SilhouetteObjectState::kFront) {
        // The player has just stepped behind it; used, it goes to its respawn wait next frame.
        flask->MakeFlask();
        return;
    }
    SettleFrom(*flask, SilhouetteObjectState::kActive);
}

void CStaticFlaskBackState::Enter(CStaticFlask* flask) {
    flask->parameter.stateIndex = SilhouetteObjectState::kBack;
    flask->parameter.drawMode = static_cast<std::int32_t>(DepthMode::Back);
    // Behind the player the relation code is the filter entry itself: 5 for one level behind up
    // to 9 for five or more.
    flask->body.ApplyFilter(flask->RelationToPlayer());
}

void CStaticFlaskBackState::Execute(CStaticFlask* flask) {
    flask->FollowBody();
    SettleFrom(*flask, SilhouetteObjectState::kBack);
}

void CStaticFlaskWaitRespawnState::Enter(CStaticFlask* flask) {
    flask->LeavePlay();
    flask->parameter.respawnCountdown = CSilhouetteObjectBase::kRespawnFrames;
    flask->parameter.stateIndex = SilhouetteObjectState::kWaitRespawn;
}

void CStaticFlaskWaitRespawnState::Execute(CStaticFlask* flask) {
    // The count starts at 300, so the 300th Execute brings it to 0 and respawns the flask.
    if (--flask->parameter.respawnCountdown <= 0) {
        flask->Respawn();
    }
}
