/*
 * Drives each material frame by frame through states that hold no data, so everything lives in the
 * material they are handed. A resting state settles the position and tests for loss, then compares
 * the material's level with the player's, and only then reads the held and join flags. Joining is
 * a handshake: letting go of a carried material sets joiningFlag on it and joinedFlag on its
 * partner, and later frames take the first to the item state and an idle partner to the joint
 * state. Rebuilding a body comes before setting its collision filter.
 */
#include "game/silhouette/silhouette_material_states.hpp"

#include "game/element/element_storage.hpp"
#include "game/element/process_wide.hpp"
#include "game/layer/depth_mode_drawing.hpp"
#include "game/layer/layer_relation.hpp"
#include "game/physics/collision_filter_table.hpp"
#include "game/player/player.hpp"
#include "game/silhouette/item_creation.hpp"
#include "game/silhouette/silhouette_material.hpp"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <limits>

namespace {

using Storage = CSilhouetteMaterialStateStorage;
namespace FilterEntry = Tumble::Physics::FilterEntry;

/// A carried circle or triangle is held one and a half sizes ahead of the player, a stick one
/// size ahead; both two and a half sizes above the player's feet.
constexpr float kRoundCarryAhead = 1.5f;
constexpr float kStickCarryAhead = 1.0f;
// At the placed size of 3.4 a circle is held 5.1 ahead, a stick 3.4, and both 8.5 up.
constexpr float kCarryAbove = 2.5f;
/// A dropped material joins a partner nearer than twice the partner's size.
constexpr float kJoinReach = 2.0f;

void SetDrawMode(CSilhouetteMaterialBase* material, DepthMode mode) {
    material->parameter.drawMode = static_cast<std::int32_t>(mode);
}

/// A lost material goes to its respawn wait (or is deleted there); nothing else is tested in
/// that frame.
bool LeftPlay(CSilhouetteMaterialBase* material) {
    SilhouetteMaterialParameter& parameter = material->parameter;
    if (!parameter.lostFlag) {
        return false;
    }
    // A disposable material enters the wait state too, so it has left play by the time the reap
    // reads removeFlag.
    if (parameter.noRespawnFlag) {
        parameter.removeFlag = 1;
    }
    material->ChangeState(Storage::kWaitRespawn);
    // Callers must return on true; going on to the level tests could pull the material straight
    // back out of its wait.
    return true;
}

/// The nearest material, other than `released`, resting on the player's level or standing as a
/// silhouette in front of it; the first of equally near ones in list order.
CSilhouetteMaterialBase* NearestJoinCandidate(const CSilhouetteMaterialBase& released) {
    const auto* storage = ProcessWide<CElementStorage>::Instance();
    if (storage == nullptr || !storage->materials) {
        return nullptr;
    }
    CSilhouetteMaterialBase* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (CSilhouetteMaterialBase* candidate : storage->materials->live) {
        const std::int32_t index = candidate->parameter.stateIndex;
        // Carried, waiting and behind materials are skipped, and so are both halves of a pair
        // already in the item or joint state.
        if (candidate == &released || (index != Storage::kSilhouette && index != Storage::kIdle)) {
            continue;
        }
        const glm::vec3 apart = candidate->parameter.position - released.parameter.position;
        // Squares order the same way as distances, so no root is needed. The z gap counts as well,
        // which makes a silhouette on another level farther than its x and y suggest.
        const float distanceSquared = glm::dot(apart, apart);
        if (distanceSquared < best) {
            best = distanceSquared;
            nearest = candidate;
        }
    }
    return nearest;
}

/// Joins the released material to the nearest free material within reach, if there is one.
void RunJoinTest(CSilhouetteMaterialBase* released) {
    CSilhouetteMaterialBase* partner = NearestJoinCandidate(*released);
    // A partner can be claimed while still idle, because it changes state only in its own Execute,
    // and a silhouette keeps joinedFlag without changing state at all. The state filter misses
    // both, so the flags are tested here. If the nearest one is taken, no second choice is tried.
    if (partner == nullptr || partner->parameter.joiningFlag || partner->parameter.joinedFlag) {
        return;
    }
    const float distance = glm::distance(partner->parameter.position, released->parameter.position);
    // A partner of size 3.4 reaches 6.8: a gap of 6.7 joins, exactly 6.8 does not.
    if (distance < kJoinReach * partner->parameter.size) {
        released->parameter.joiningFlag = 1;
        partner->parameter.joinedFlag = 1;
        released->partner = partner;
    }
}

// Signed distance ahead in sizes: a circle gives -1.5 when the player faces left and 1.5 when
// right. Any other facing value gives 0, which holds the material straight above.
float CarryAhead(const CPlayer& player, MaterialKind kind) {
    float facing = 0.0f;
    if (player.parameter.facingLeft == 1) {
        facing = -1.0f;
    } else if (player.parameter.facingLeft == 0) {
        facing = 1.0f;
    }
    return facing * (kind == MaterialKind::Stick ? kStickCarryAhead : kRoundCarryAhead);
}

/// Whether a state's frame keeps the material's z on the shared depth rule first.
enum class Depth { Follows, Stays };

/// The opening of every resting state's frame: z by the depth rule when the state keeps it, x and y
/// from the body, then the lost check. True when the material has just left play.
bool SettleThenLeftPlay(CSilhouetteMaterialBase* material, Depth depth) {
    if (depth == Depth::Follows) {
        // z is written before FollowBody, which also moves the board; the other way round the
        // board would be drawn at the previous frame's depth.
        material->FollowPlayerDepth();
    }
    material->FollowBody();
    return LeftPlay(material);
}

} // namespace

std::int32_t CSilhouetteMaterialStateStorage::IndexForRelation(std::int32_t relation) {
    if (relation == LayerRelation::kInFront) {
        return kSilhouette;
    }
    return relation == LayerRelation::kActive ? kIdle : kBack;
}

void CSilhouetteMaterialSilhouetteState::Enter(CSilhouetteMaterialBase* material) {
    material->parameter.stateIndex = Storage::kSilhouette;
    SetDrawMode(material, DepthMode::Front);
    material->RebuildStatic();
    // The filter goes on last so that it lands on the body RebuildStatic has just made.
    material->body.ApplyFilter(FilterEntry::kInFrontOfPlayer);
}

void CSilhouetteMaterialSilhouetteState::Execute(CSilhouetteMaterialBase* material) {
    if (SettleThenLeftPlay(material, Depth::Follows)) {
        return;
    }
    const std::int32_t relation = material->RelationToPlayer();
    if (relation == LayerRelation::kActive) {
        material->ChangeState(Storage::kIdle);
    } else if (LayerRelation::IsBehind(relation)) {
        material->ChangeState(Storage::kBack);
    } else if (material->parameter.joiningFlag) {
        // Only joiningFlag matters here. A silhouette that is itself the partner stays put,
        // already static, while the other material snaps onto it.
        material->ChangeState(Storage::kItem);
    }
}

void CSilhouetteMaterialSilhouetteState::Exit(CSilhouetteMaterialBase* material) {
    // Being in front made the body static. One that may move gets its falling body back here, and
    // the idle and back states then set the filter in their Enter; the rest stay static.
    if (material->parameter.dynamicFlag || material->parameter.noRespawnFlag) {
        material->RebuildDynamic();
    }
}

void CSilhouetteMaterialIdleState::Enter(CSilhouetteMaterialBase* material) {
    material->parameter.stateIndex = Storage::kIdle;
    SetDrawMode(material, DepthMode::Active);
    material->body.ApplyFilter(FilterEntry::kPlayerLevel);
}

void CSilhouetteMaterialIdleState::Execute(CSilhouetteMaterialBase* material) {
    // Horizontal speed is removed before the position is read, so a pushed material does not
    // drift, yet it can still fall.
    material->StopSliding();
    if (SettleThenLeftPlay(material, Depth::Follows)) {
        return;
    }
    // The level tests come first, so a change of level wins over a pick-up or join in the same
    // frame. Among the flags, held wins: a material picked up is carried even if another was about
    // to join it.
    const std::int32_t relation = material->RelationToPlayer();
    const SilhouetteMaterialParameter& parameter = material->parameter;
    if (relation == LayerRelation::kInFront) {
        material->ChangeState(Storage::kSilhouette);
    } else if (LayerRelation::IsBehind(relation)) {
        material->ChangeState(Storage::kBack);
    } else if (parameter.heldFlag) {
        material->ChangeState(Storage::kCarry);
    } else if (parameter.joinedFlag) {
        material->ChangeState(Storage::kJoint);
    } else if (parameter.joiningFlag) {
        material->ChangeState(Storage::kItem);
    }
}

void CSilhouetteMaterialBackState::Enter(CSilhouetteMaterialBase* material) {
    material->parameter.stateIndex = Storage::kBack;
    SetDrawMode(material, DepthMode::Back);
    // Behind the player the relation code is the filter entry itself (5 to 9).
    material->body.ApplyFilter(material->RelationToPlayer());
}

void CSilhouetteMaterialBackState::Execute(CSilhouetteMaterialBase* material) {
    material->StopSliding();
    if (SettleThenLeftPlay(material, Depth::Stays)) {
        return;
    }
    const std::int32_t relation = material->RelationToPlayer();
    if (relation == LayerRelation::kActive) {
        material->ChangeState(Storage::kIdle);
    } else if (relation == LayerRelation::kInFront) {
        material->ChangeState(Storage::kSilhouette);
    }
}

void CSilhouetteMaterialCarryState::Enter(CSilhouetteMaterialBase* material) {
    material->parameter.stateIndex = Storage::kCarry;
    SetDrawMode(material, DepthMode::Active);
    // Must be set before Exit: RebuildDynamic yields a falling body only for a material that may
    // move, and this flag is what allows it.
    material->parameter.dynamicFlag = 1;
    // Held in the player's hands it touches nothing.
    material->body.Destroy();
}

void CSilhouetteMaterialCarryState::Execute(CSilhouetteMaterialBase* material) {
    // Without a running player the material keeps its last position, but the board is still
    // placed.
    if (const CPlayer* player = RunningPlayer()) {
        const float size = material->parameter.size;
        glm::vec3 held = player->parameter.position;
        held.x += CarryAhead(*player, material->parameter.kind) * size;
        held.y += kCarryAbove * size;
        material->parameter.position = held;
    }
    material->PlaceBoard();
    // If the levels part while the material is held, it leaves the player's hands without a join
    // test, and Exit clears heldFlag.
    const std::int32_t relation = material->RelationToPlayer();
    if (relation == LayerRelation::kInFront) {
        material->ChangeState(Storage::kSilhouette);
    } else if (LayerRelation::IsBehind(relation)) {
        material->ChangeState(Storage::kBack);
    } else if (!material->parameter.heldFlag) {
        // Tested while the material still lies where it was held. The flags it sets are acted on
        // in the next idle frame, not here.
        RunJoinTest(material);
        material->ChangeState(Storage::kIdle);
    }
}

void CSilhouetteMaterialCarryState::Exit(CSilhouetteMaterialBase* material) {
    material->parameter.heldFlag = 0;
    // Enter destroyed the body, so every way out has to build one, at the last held position. The
    // silhouette state replaces it with a static one.
    material->RebuildDynamic();
}

void CSilhouetteMaterialItemState::Enter(CSilhouetteMaterialBase* material) {
    material->parameter.stateIndex = Storage::kItem;
    // CreateBody does nothing while a body exists, so the old one has to go first.
    material->body.Destroy();
    const CSilhouetteMaterialBase* partner = material->partner;
    glm::vec2 joined(material->parameter.position);
    SnapTurn turn = SnapTurn::None;
    if (partner != nullptr) {
        const CPlayer* player = RunningPlayer();
        const SnapPlacement snap =
            SnapOnto(*material, *partner, player != nullptr ? player->parameter.position.x : 0.0f);
        // The snapped place goes only to the new body; parameter.position picks it up through
        // FollowBody in the next Execute. Without a partner the body is built where the material
        // already is.
        joined = glm::vec2(partner->parameter.position) + snap.offset;
        turn = snap.turn;
    }
    const float size = material->parameter.size;
    if (turn == SnapTurn::None) {
        material->CreateBody(joined, size, 0.0f, 0.0f, 0.0f);
    } else {
        // The turned body does not turn the picture, so the board gets its own rotation: half a
        // turn for upside down, a quarter turn otherwise.
        const float roll = turn == SnapTurn::UpsideDown ? glm::pi<float>() : glm::half_pi<float>();
        material->drawable.SetRotation(glm::vec3(roll, 0.0f, 0.0f));
        material->CreateTurnedBody(joined, size, 0.0f, 0.0f, 0.0f);
    }
    material->body.ApplyFilter(FilterEntry::kPlayerLevel);
}

void CSilhouetteMaterialItemState::Execute(CSilhouetteMaterialBase* material) {
    if (SettleThenLeftPlay(material, Depth::Stays)) {
        return;
    }
    const std::int32_t relation = material->RelationToPlayer();
    if (relation == LayerRelation::kInFront) {
        // The player has stepped behind the pair: it turns into its item.
        MakePairItem(*material);
    } else if (LayerRelation::IsBehind(relation)) {
        // Only marks the loss; the next frame's lost check starts the respawn wait.
        material->parameter.lostFlag = 1;
    } else if (material->parameter.heldFlag) {
        // Picking the material up again breaks the pair: Exit clears both flags, and a partner in
        // the joint state then reverts by itself.
        material->ChangeState(Storage::kCarry);
    }
}

void CSilhouetteMaterialItemState::Exit(CSilhouetteMaterialBase* material) {
    material->parameter.joiningFlag = 0;
    // The partner pointer is kept, but counts only while joiningFlag is set.
    if (material->partner != nullptr) {
        material->partner->parameter.joinedFlag = 0;
    }
    // Only a pair of triangles or of sticks turned the board; turning back costs the others nothing.
    material->drawable.SetRotation(glm::vec3(0.0f));
}

void CSilhouetteMaterialWaitRespawnState::Enter(CSilhouetteMaterialBase* material) {
    material->LeavePlay();
    material->parameter.respawnCountdown = kRespawnFrames;
    material->parameter.stateIndex = Storage::kWaitRespawn;
}

void CSilhouetteMaterialWaitRespawnState::Execute(CSilhouetteMaterialBase* material) {
    // The count starts at 150 and drops before the test, so the 150th Execute respawns the
    // material.
    if (--material->parameter.respawnCountdown == 0) {
        material->Respawn();
    }
}

void CSilhouetteMaterialJointState::Enter(CSilhouetteMaterialBase* material) {
    material->parameter.stateIndex = Storage::kJoint;
    // A material that has been carried has a falling body, so it is frozen to hold still under the
    // one snapped onto it. The new body needs the filter again; without a rebuild the one set by
    // the idle state still stands.
    if (material->parameter.dynamicFlag) {
        material->RebuildStatic();
        material->body.ApplyFilter(FilterEntry::kPlayerLevel);
    }
}

void CSilhouetteMaterialJointState::Execute(CSilhouetteMaterialBase* material) {
    if (SettleThenLeftPlay(material, Depth::Follows)) {
        return;
    }
    const std::int32_t relation = material->RelationToPlayer();
    if (relation == LayerRelation::kInFront) {
        material->ChangeState(Storage::kSilhouette);
    } else if (LayerRelation::IsBehind(relation)) {
        // The joining material marks itself lost by the same test, so each half goes to its own
        // respawn wait.
        material->parameter.lostFlag = 1;
    } else if (!material->parameter.joinedFlag) {
        // Only the idle state leads here, so reverting makes the material idle again.
        material->stateMachine->RevertToPreviousState();
    }
}

void CSilhouetteMaterialJointState::Exit(CSilhouetteMaterialBase* material) {
    if (material->parameter.dynamicFlag) {
        material->RebuildDynamic();
        material->body.ApplyFilter(FilterEntry::kPlayerLevel);
    }
    // Cleared on every way out; left set, it would send the material back here from its next idle
    // frame.
    material->parameter.joinedFlag = 0;
}
