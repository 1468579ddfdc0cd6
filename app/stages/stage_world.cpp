/*
 * Sets up and takes down what a level lives in, and passes the depth settings to the
 * depth-of-field shader. Build comes first; StageStorage and Step then work on what it made, until
 * the destructor removes it.
 */
#include "app/stages/stage_world.hpp"

#include "engine/graphics/depth_of_field.hpp"
#include "engine/platform/effect.hpp"
#include "game/element/element_drawer.hpp"
#include "game/element/element_storage.hpp"
#include "game/element/process_wide.hpp"

namespace {

/// One world unit between depth levels, for the storage and the shader alike.
constexpr float kDepthInterval = 1.0f;
constexpr int kFramesPerSecond = 30;

// Null when there is no shader or it has no effect; the callers then skip their shader setting and
// carry on.
Karst::Platform::Effect* DepthOfFieldEffect() {
    auto* shader = Karst::DirectX::Shader::DepthOfField::Instance();
    return shader != nullptr ? shader->GetEffect() : nullptr;
}

} // namespace

StageWorld::~StageWorld() {
    // The elements' bodies go before the world they live in.
    ProcessWide<CElementDrawer>::Delete();
    ProcessWide<CElementStorage>::Delete();
    world.reset();
}

CElementStorage& StageWorld::Build(std::int32_t maxDepthLevel) {
    world = std::make_unique<Tumble::Physics::World::Base>();
    ProcessWide<CElementDrawer>::Ensure();
    CElementStorage& storage = ProcessWide<CElementStorage>::Ensure();
    // The storage and the shader get the same constant, so the drawn spacing of the levels matches
    // the one the elements use.
    storage.layerData.depthInterval = kDepthInterval;
    storage.layerData.maxDepthLevel = maxDepthLevel;
    if (Karst::Platform::Effect* effect = DepthOfFieldEffect()) {
        effect->SetFloat("g_fLayerDistance", kDepthInterval);
    }
    return storage;
}

void StageWorld::Step() {
    // Before Build there is no world, and the step does nothing.
    if (world) {
        world->Step(static_cast<float>(kFramesPerSecond));
    }
}

CElementStorage& StageStorage() {
    // Dereferenced without a check, so a call before Build or after the stage's end is invalid.
    return *ProcessWide<CElementStorage>::Instance();
}

void SetDepthOfFieldLook(const glm::vec4& backgroundColour, std::int32_t visibleLevelsBehind) {
    if (Karst::Platform::Effect* effect = DepthOfFieldEffect()) {
        effect->SetVector("g_v4BGColor", backgroundColour);
    }
    SetVisibleLevelsBehind(visibleLevelsBehind);
}

void SetVisibleLevelsBehind(std::int32_t visibleLevelsBehind) {
    if (Karst::Platform::Effect* effect = DepthOfFieldEffect()) {
        effect->SetInt("DRAW_BG_LAYER_NUM", visibleLevelsBehind);
    }
}
