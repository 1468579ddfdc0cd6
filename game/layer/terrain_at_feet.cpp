#include "game/layer/terrain_at_feet.hpp"

#include "game/element/element_storage.hpp"
#include "game/element/process_wide.hpp"
#include "game/layer/layer.hpp"
#include "game/layer/outline_winding.hpp"

#include <algorithm>
#include <array>

namespace {

// Just above the feet, a little to each side, so that ground the player stands on level with
// does not count, while a wall or step it stands in front of does.
constexpr std::array<glm::vec2, 4> kFootProbes{{{-0.4f, 0.1f}, {0.4f, 0.1f}, {0.4f, 0.3f}, {-0.4f, 0.3f}}};

} // namespace

bool OutlineAtFeet(const Tumble::Physics::Module::Body& outline, glm::vec2 feet) {
    return std::any_of(kFootProbes.begin(), kFootProbes.end(),
                       [&](glm::vec2 probe) { return OutlineContains(outline, feet + probe); });
}

bool TerrainAtFeet(std::int32_t level, glm::vec2 feet) {
    const CElementStorage* storage = ProcessWide<CElementStorage>::Instance();
    if (storage == nullptr || !storage->layers) {
        return false;
    }
    return std::any_of(storage->layers->begin(), storage->layers->end(), [&](const CLayer* layer) {
        return layer->parameter.depthLevel == level && OutlineAtFeet(layer->outlineBody, feet);
    });
}
