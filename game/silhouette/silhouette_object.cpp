/*
 * Works out which state a stage prop belongs in from its own level and the running player's, and
 * keeps the record that brings it back. Placement fills the live parameters first and copies them
 * into the respawn record, which the restore reads later. Choosing a state changes nothing here;
 * SettleFrom makes the change.
 */
#include "game/silhouette/silhouette_object.hpp"

#include "game/element/element_storage.hpp"
#include "game/element/process_wide.hpp"
#include "game/layer/layer_relation.hpp"
#include "game/layer/player_depth_follow.hpp"
#include "game/player/player.hpp"

CSilhouetteObjectBase::CSilhouetteObjectBase(const CSilhouetteObjectBase& other)
    : C3DElementBase(other), parameter(other.parameter), respawnParameter(other.respawnParameter) {}

CSilhouetteObjectBase::~CSilhouetteObjectBase() {
    RemoveFromDrawer();
}

void CSilhouetteObjectBase::FollowPlayerDepth() {
    // The leading :: reaches the free function, which this method's own name would otherwise hide.
    parameter.position.z = ::FollowPlayerDepth(parameter.position.z, parameter.depthLevel);
}

std::int32_t CSilhouetteObjectBase::PlayerLevel() {
    const CPlayer* player = RunningPlayer();
    return player != nullptr ? player->parameter.depthLevel : 0;
}

std::int32_t CSilhouetteObjectBase::RelationToPlayer() const {
    return LayerRelation::Of(parameter.depthLevel, PlayerLevel());
}

std::int32_t CSilhouetteObjectBase::StateForPlayerLevel() const {
    const std::int32_t relation = RelationToPlayer();
    if (relation == LayerRelation::kActive) {
        return SilhouetteObjectState::kActive;
    }
    return relation == LayerRelation::kInFront ? SilhouetteObjectState::kFront : SilhouetteObjectState::kBack;
}

std::int32_t CSilhouetteObjectBase::NextStateIndex() const {
    // Being used outweighs the level: a used object on the player's level gets 3, not 1.
    return parameter.usedFlag != 0 ? SilhouetteObjectState::kWaitRespawn : StateForPlayerLevel();
}

void CSilhouetteObjectBase::PlaceFromRow(const ObjectPlacementRow& row, float size, float raise) {
    const glm::vec2 xy = row.WorldPosition();
    parameter.pairingGroup = 0;
    parameter.depthLevel = row.layer;
    // With y at 10 and a raise of 2 the centre sits at 12, and the respawn record below copies
    // that raised place.
    parameter.position = glm::vec3(xy.x, xy.y + raise, DepthOfLevel(row.layer));
    parameter.stateIndex = SilhouetteObjectState::kActive;
    parameter.texturePath = row.resourcePaths.empty() ? std::string() : row.resourcePaths.front();
    parameter.size = size;
    respawnParameter.respawnPosition = parameter.position;
    respawnParameter.respawnStateIndex = parameter.stateIndex;
    respawnParameter.respawnDepthLevel = parameter.depthLevel;
}

std::int32_t CSilhouetteObjectBase::RestoreRespawnPlace() {
    parameter.position = respawnParameter.respawnPosition;
    parameter.depthLevel = respawnParameter.respawnDepthLevel;
    parameter.removeFlag = 0;
    parameter.usedFlag = 0;
    // The state is only returned, because the player may have changed level during the wait;
    // stateIndex is left for the new state's Enter.
    return StateForPlayerLevel();
}

