/*
 * Gives figures and minions their common copying, drawing and clean-up, and runs the stage's frame
 * step over their list. The step updates first, so pulses and remove flags are fresh when the
 * spawning and reaping after it look at them. Drawing uses the focus depth stored by that update.
 */
#include "game/adversary/haribote_base.hpp"

#include "engine/graphics/depth_of_field.hpp"
#include "game/adversary/depth_of_field_focus.hpp"
#include "game/effect/effect_manager.hpp"
#include "game/effect/effect_request.hpp"
#include "game/element/element_storage.hpp"

HariboteBase::HariboteBase(const HariboteBase& other)
    : C3DElementBase(other), position(other.position), spawnPulse(other.spawnPulse),
      removeFlag(other.removeFlag), focusDepth(other.focusDepth) {}

HariboteBase::~HariboteBase() {
    RemoveFromDrawer();
}

void HariboteBase::Uninit() {
    RemoveFromDrawer();
}

void HariboteBase::Draw() {
    SetDepthOfFieldFocus(focusDepth);
    body.Draw();
}

void HariboteBase::RequestEffect(EffectType type, const glm::vec3& at, float scale) {
    if (EffectManager* effects = EffectManager::Instance()) {
        EffectRequest request;
        request.type = type;
        request.position = at;
        request.scale = scale;
        effects->Create(request);
    }
}

void RunHaribotePass(CElementStorage& storage) {
    if (!storage.haribote) {
        return;
    }
    storage.haribote->list.UpdateEach();
    storage.SpawnHariboteBosses();
    // Tested after the figures' arrival, so a list they have just filled counts in the same frame.
    if (!storage.haribote->list.IsEmpty()) {
        storage.SpawnHariboteEnemy();
        storage.ReapHaribote();
    }
}
