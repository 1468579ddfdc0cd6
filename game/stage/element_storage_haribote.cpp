#include "game/adversary/haribote_factory.hpp"
#include "game/element/element_storage.hpp"
#include "game/element/factory.hpp"
#include "game/element/family_pass.hpp"
#include "game/game_state.hpp"

#include <memory>
#include <string>

namespace {

/// How many papier-mâché figures appear together.
constexpr int kHariboteFigureCount = 4;

/// Makes an element of kind `name` at its entry point, runs its Init and appends it.
void EnterHaribote(FlaggedElementList<HariboteBase>& haribote, const std::string& name) {
    std::unique_ptr<HariboteBase> element = EnsureFactory<HariboteFactory>().Create(name);
    element->PlaceAtEntry();
    element->Init();
    haribote.list.Append(std::move(element));
}

} // namespace

void CElementStorage::SpawnHariboteBosses() {
    if (!haribote || !gameState.hariboteTriggered || haribote->createdFlag) {
        return;
    }
    for (int figure = 0; figure < kHariboteFigureCount; ++figure) {
        EnterHaribote(*haribote, HariboteFactory::kBossName);
    }
    haribote->createdFlag = true;
}

void CElementStorage::SpawnHariboteEnemy() {
    if (!haribote || haribote->list.IsEmpty()) {
        return;
    }
    // Only the first figure's pulse tosses; the figures come first and are never reaped.
    if (haribote->list.Front()->GetStatus().spawnPulse) {
        EnterHaribote(*haribote, HariboteFactory::kEnemyName);
    }
}

void CElementStorage::ReapHaribote() {
    if (!haribote || gameState.finalLayerMoveArmed) {
        return;
    }
    haribote->list.Reap([](const HariboteBase& element) { return element.GetStatus().removeFlag; });
}
