/*
 * Carries a silhouette material from placement through play to its respawn or removal. Place or
 * PlaceAt fills the parameter and the respawn point, Init builds board, body and state machine
 * from them, and Update then runs the current state. The shared states hold the behaviour, while
 * the methods here are the steps for moving, rebuilding, hiding and reviving a material. The
 * parameter's position is the reference: FollowBody copies the body into it, and the board and any
 * rebuilt body are placed from it.
 */
#include "game/silhouette/silhouette_material.hpp"

#include "game/effect/effect_manager.hpp"
#include "game/element/element_storage.hpp"
#include "game/element/process_wide.hpp"
#include "game/layer/depth_mode_drawing.hpp"
#include "game/layer/layer_relation.hpp"
#include "game/layer/player_depth_follow.hpp"
#include "game/player/player.hpp"
#include "game/silhouette/silhouette_material_states.hpp"

#include <box2d/b2_body.h>

namespace {

/// Below this a material has fallen out of the world.
constexpr float kFallOutHeight = -200.0f;
/// The glow sits just in front of its material.
constexpr float kGlowNearer = 0.1f;
/// Frames between two glow requests of an active material, less the requesting one.
constexpr std::int32_t kGlowInterval = 29;

} // namespace

CSilhouetteMaterialBase::CSilhouetteMaterialBase(MaterialKind kind) {
    parameter.kind = kind;
}

// The partner, board, body and state machine are not taken over, so a copy needs its own Init
// before it can be used.
CSilhouetteMaterialBase::CSilhouetteMaterialBase(const CSilhouetteMaterialBase& other)
    : C3DElementBase(other),
      parameter(other.parameter),
      respawnParameter(other.respawnParameter),
      effectCountdown(other.effectCountdown) {}

CSilhouetteMaterialBase::~CSilhouetteMaterialBase() {
    RemoveFromDrawer();
}

void CSilhouetteMaterialBase::Place(const ObjectPlacementRow& row) {
    const glm::vec2 xy = row.WorldPosition();
    parameter.stateIndex = CSilhouetteMaterialStateStorage::kIdle;
    parameter.depthLevel = row.layer;
    parameter.position = glm::vec3(xy.x, xy.y, DepthOfLevel(row.layer));
    parameter.texturePath = row.resourcePaths.empty() ? std::string() : row.resourcePaths.front();
    parameter.size = kSize;
    // Raised before the respawn point is stored, so a material that comes back stands at the
    // raised height too.
    parameter.position.y += PlacementRaise();
    respawnParameter.respawnPosition = parameter.position;
    respawnParameter.respawnDepthLevel = parameter.depthLevel;
}

void CSilhouetteMaterialBase::PlaceAt(std::int32_t level, float x, float y) {
    parameter.stateIndex = CSilhouetteMaterialStateStorage::kIdle;
    parameter.depthLevel = level;
    parameter.size = kSize;
    // Here y is the underside, not the centre: size 5 at y 10 puts the centre at 15.
    parameter.position = glm::vec3(x, y + parameter.size, DepthOfLevel(level));
    parameter.texturePath = PlaceAtTexture();
    parameter.noRespawnFlag = PlacedAtIsDisposable() ? 1 : 0;
    respawnParameter.respawnPosition = parameter.position;
    respawnParameter.respawnDepthLevel = parameter.depthLevel;
}

void CSilhouetteMaterialBase::Init() {
    Karst::DirectX::Primitive::BoardSizeRecord boardSize;
    const glm::vec2 half = BoardHalfSize();
    boardSize.halfWidth = half.x;
    boardSize.halfHeight = half.y;
    drawable.CreateBoard(parameter.texturePath, boardSize, parameter.position, 0, 0.0f);
    // The drawer draws materials inside the depth-of-field capture.
    drawable.autoDraw = false;
    // Only a triangle the boss dropped may fall from the start; every other material asks in vain.
    CreateBody(glm::vec2(parameter.position), parameter.size, kFallingDensity, 0.0f, 0.0f);
    // The machine starts after the board and the body exist, so the state it enters can already
    // work on both. The starting state is the stateIndex set by the placement.
    stateMachine = std::make_unique<CElementStateMachine<CSilhouetteMaterialBase>>(this);
    stateMachine->Start(EnsureStateStorage<CSilhouetteMaterialStateStorage>().GetState(parameter.stateIndex));
    AddToDrawer();
}

void CSilhouetteMaterialBase::Uninit() {
    RemoveFromDrawer();
    stateMachine.reset();
    ForgetAsPartner();
}

void CSilhouetteMaterialBase::ForgetAsPartner() {
    // A material that leaves play for good must not be reached later through a joining one.
    auto* storage = ProcessWide<CElementStorage>::Instance();
    if (storage == nullptr || !storage->materials) {
        return;
    }
    // Both lists are searched, because a material still waiting in pending may already point at
    // this one. The joining flag is cleared along with the pointer, so no material stays marked as
    // joining without a partner.
    for (auto* list : {&storage->materials->live, &storage->materials->pending}) {
        for (CSilhouetteMaterialBase* material : *list) {
            if (material->partner == this) {
                material->partner = nullptr;
                material->parameter.joiningFlag = 0;
            }
        }
    }
}

void CSilhouetteMaterialBase::Update() {
    if (stateMachine) {
        stateMachine->Update();
    }
    // Tested after the state has run, so it sees this frame's position. Exactly -200 still counts
    // as in the world.
    if (parameter.position.y < kFallOutHeight) {
        parameter.lostFlag = 1;
    }
    UpdateViewDepth(drawable.Position());
    // A request sets the countdown to 29, the next 29 active updates count it to 0, and the one
    // after asks again: one glow every 30 active updates. In other draw modes the countdown stands
    // still and later resumes where it stopped.
    if (parameter.drawMode == static_cast<std::int32_t>(DepthMode::Active)) {
        if (effectCountdown <= 0) {
            RequestGlow();
            effectCountdown = kGlowInterval;
        } else {
            --effectCountdown;
        }
    }
}

void CSilhouetteMaterialBase::RequestGlow() {
    auto* effects = EffectManager::Instance();
    if (effects == nullptr) {
        return;
    }
    EffectRequest request;
    request.position = parameter.position - glm::vec3(0.0f, 0.0f, kGlowNearer);
    request.type = GlowEffect();
    // Hands over the address of this material's own board, so the request is tied to this object
    // and not to a copy of its position.
    request.follow = &drawable;
    effects->Create(request);
}

void CSilhouetteMaterialBase::Draw() {
    DrawWithDepthMode(parameter.drawMode, drawable);
}

void CSilhouetteMaterialBase::FollowPlayerDepth() {
    // The leading :: picks the free function; without it the name would find this method itself.
    // Only the stored z changes, and the board follows at the next PlaceBoard.
    parameter.position.z = ::FollowPlayerDepth(parameter.position.z, parameter.depthLevel);
}

std::int32_t CSilhouetteMaterialBase::RelationToPlayer() const {
    const CPlayer* player = RunningPlayer();
    // With no running player, level 0 stands in for the player's.
    return LayerRelation::Of(parameter.depthLevel, player != nullptr ? player->parameter.depthLevel : 0);
}

// Needs the state machine that Init made, which LeavePlay keeps. The flags are cleared first
// because a dynamicFlag left over from the last life would let the new body fall.
void CSilhouetteMaterialBase::Respawn() {
    parameter.position = respawnParameter.respawnPosition;
    parameter.depthLevel = respawnParameter.respawnDepthLevel;
    parameter.removeFlag = 0;
    parameter.heldFlag = 0;
    parameter.joiningFlag = 0;
    parameter.joinedFlag = 0;
    parameter.lostFlag = 0;
    parameter.dynamicFlag = 0;
    partner = nullptr;
    // Read after the depth level is restored; the level the material was lost on could choose the
    // wrong state.
    const std::int32_t index = CSilhouetteMaterialStateStorage::IndexForRelation(RelationToPlayer());
    PlaceBoard();
    CreateBody(glm::vec2(parameter.position), parameter.size, kFallingDensity, 0.0f, 0.0f);
    parameter.stateIndex = index;
    // The wait is over without its Exit: the chosen state starts afresh.
    stateMachine->Start(EnsureStateStorage<CSilhouetteMaterialStateStorage>().GetState(index));
    AddToDrawer();
}

void CSilhouetteMaterialBase::ChangeState(std::int32_t index) {
    stateMachine->ChangeState(EnsureStateStorage<CSilhouetteMaterialStateStorage>().GetState(index));
}

// The old body's velocity and contacts go with it, and the new one stands at the stored position.
// A body that has moved must therefore be followed with FollowBody first, or it jumps back.
void CSilhouetteMaterialBase::RebuildStatic() {
    body.Destroy();
    CreateBody(glm::vec2(parameter.position), parameter.size, 0.0f, 0.0f, 0.0f);
}

// Set dynamicFlag before calling: while it is 0, EffectiveDensity turns the falling density into
// 0.
void CSilhouetteMaterialBase::RebuildDynamic() {
    body.Destroy();
    CreateBody(glm::vec2(parameter.position), parameter.size, kFallingDensity, 0.0f, 0.0f);
}

void CSilhouetteMaterialBase::FollowBody() {
    if (const b2Body* physics = body.GetBody()) {
        parameter.position.x = physics->GetPosition().x;
        parameter.position.y = physics->GetPosition().y;
    }
    // Runs without a body as well, so a changed z still reaches the board.
    PlaceBoard();
}

void CSilhouetteMaterialBase::StopSliding() {
    if (b2Body* physics = body.GetBody()) {
        // Only the sideways part is dropped, so a fall goes on: (3, -5) becomes (0, -5).
        physics->SetLinearVelocity(b2Vec2(0.0f, physics->GetLinearVelocity().y));
    }
}

// Lighter than Uninit: the state machine stays, so a state can still count the wait and call
// Respawn.
void CSilhouetteMaterialBase::LeavePlay() {
    body.Destroy();
    RemoveFromDrawer();
}

void CSilhouetteMaterialBase::PlaceBoard() {
    drawable.SetPosition(parameter.position);
}

// A density of 2 stays 2 while the material may move and becomes 0 otherwise, which makes a static
// body.
float CSilhouetteMaterialBase::EffectiveDensity(float density) const {
    return MayMove() ? density : 0.0f;
}

bool CSilhouetteMaterialBase::MayMove() const {
    return parameter.dynamicFlag != 0;
}
