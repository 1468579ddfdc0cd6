/*
 * Keeps a terrain piece in the state that fits its level relative to the player's. Each Execute
 * reads RelationToPlayer and, when the code no longer fits, hands over through ChangeTo; the new
 * state's Enter records stateIndex and sets the collision filter. The state objects are shared
 * between pieces, so whatever differs per piece must live in the CLayer passed in.
 */
#include "game/layer/layer_states.hpp"

#include "game/layer/layer.hpp"
#include "game/layer/layer_relation.hpp"

namespace {

// These entries equal the codes LayerRelation::kInFront and kActive, so relation code and filter
// entry agree in all three states.
constexpr std::int32_t kFrontFilterEntry = 3;
constexpr std::int32_t kActiveFilterEntry = 4;

void ChangeTo(CLayer* layer, std::int32_t index) {
    layer->stateMachine->ChangeState(EnsureStateStorage<CLayerStateStorage>().GetState(index));
}

} // namespace

void CLayerFrontState::Enter(CLayer* layer) {
    layer->parameter.stateIndex = CLayerStateStorage::kFront;
    layer->outlineBody.ApplyFilter(kFrontFilterEntry);
}

void CLayerFrontState::Execute(CLayer* layer) {
    layer->UpdateDepth();
    const std::int32_t relation = layer->RelationToPlayer();
    if (relation == LayerRelation::kActive) {
        ChangeTo(layer, CLayerStateStorage::kActive);
    } else if (LayerRelation::IsBehind(relation)) {
        ChangeTo(layer, CLayerStateStorage::kBack);
    }
}

void CLayerActiveState::Enter(CLayer* layer) {
    layer->parameter.stateIndex = CLayerStateStorage::kActive;
    layer->outlineBody.ApplyFilter(kActiveFilterEntry);
}

void CLayerActiveState::Execute(CLayer* layer) {
    // Runs before the relation check, so the depth is still refreshed on the frame the piece
    // leaves for the back state, whose Execute does not call it.
    layer->UpdateDepth();
    const std::int32_t relation = layer->RelationToPlayer();
    if (relation == LayerRelation::kInFront) {
        ChangeTo(layer, CLayerStateStorage::kFront);
    } else if (LayerRelation::IsBehind(relation)) {
        ChangeTo(layer, CLayerStateStorage::kBack);
    }
}

void CLayerBackState::Enter(CLayer* layer) {
    layer->parameter.stateIndex = CLayerStateStorage::kBack;
    // Behind the player the relation code is the filter entry itself: 5 for one level behind up
    // to 9 for five or more, which keeps the levels behind from touching each other.
    layer->outlineBody.ApplyFilter(layer->RelationToPlayer());
}

void CLayerBackState::Execute(CLayer* layer) {
    const std::int32_t relation = layer->RelationToPlayer();
    if (relation == LayerRelation::kActive) {
        ChangeTo(layer, CLayerStateStorage::kActive);
    } else if (relation == LayerRelation::kInFront) {
        ChangeTo(layer, CLayerStateStorage::kFront);
    }
}
