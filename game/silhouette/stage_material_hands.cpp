/*
 * Marks live materials as held or released for the player and reports whether one is carried.
 * PickUpWithin writes heldFlag, while DropAll and IsCarrying go by the state index, which nothing
 * here changes. The list is looked up anew on each call, and without one there is nothing to pick
 * up, drop or carry.
 */
#include "game/silhouette/stage_material_hands.hpp"

#include "game/element/element_storage.hpp"
#include "game/element/process_wide.hpp"
#include "game/game_state.hpp"
#include "game/silhouette/silhouette_material.hpp"
#include "game/silhouette/silhouette_material_states.hpp"

namespace {

using MaterialStates = CSilhouetteMaterialStateStorage;

// Null while the storage does not exist or its materials have not been created. The list belongs
// to the storage, so the pointer must not be kept beyond the call.
const ElementList<CSilhouetteMaterialBase>* LiveMaterials() {
    const auto* storage = ProcessWide<CElementStorage>::Instance();
    return storage != nullptr && storage->materials ? &storage->materials->live : nullptr;
}

bool MayBePickedUp(const CSilhouetteMaterialBase& material) {
    const SilhouetteMaterialParameter& parameter = material.parameter;
    // On the boss stage sticks stay where they lie: a nurse call would end the fight at once.
    if (parameter.joinedFlag || (gameState.stageNumber == kBossStageNumber && parameter.kind == MaterialKind::Stick)) {
        return false;
    }
    return parameter.stateIndex == MaterialStates::kIdle || parameter.stateIndex == MaterialStates::kItem;
}

// `area` holds the smallest x and y, then the largest x and y; z plays no part. The edges count:
// with {0, 0, 2, 1}, the point (2, 1) is inside and (2.1, 1) is not.
bool Inside(const glm::vec3& position, const std::array<float, 4>& area) {
    return position.x >= area[0] && position.y >= area[1] && position.x <= area[2] && position.y <= area[3];
}

} // namespace

bool StageMaterialHands::PickUpWithin(const std::array<float, 4>& area) {
    const auto* materials = LiveMaterials();
    if (materials == nullptr) {
        return false;
    }
    // List order decides, not distance, and the return leaves at most one material marked per
    // call.
    for (CSilhouetteMaterialBase* material : *materials) {
        if (MayBePickedUp(*material) && Inside(material->parameter.position, area)) {
            material->parameter.heldFlag = 1;
            return true;
        }
    }
    return false;
}

void StageMaterialHands::DropAll() {
    if (const auto* materials = LiveMaterials()) {
        for (CSilhouetteMaterialBase* material : *materials) {
            if (material->parameter.stateIndex == MaterialStates::kCarry) {
                material->parameter.heldFlag = 0;
            }
        }
    }
}

bool StageMaterialHands::IsCarrying() const {
    if (const auto* materials = LiveMaterials()) {
        for (const CSilhouetteMaterialBase* material : *materials) {
            if (material->parameter.stateIndex == MaterialStates::kCarry) {
                return true;
            }
        }
    }
    return false;
}
