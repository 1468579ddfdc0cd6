/*
 * Turns a table index into the filter Box2D fixtures take.
 */
#include "game/physics/collision_filter_table.hpp"

#include <cstddef>

namespace Tumble::Physics {

std::optional<b2Filter> CollisionFilterOf(std::int32_t entry) {
    if (!IsCollisionFilterEntry(entry)) {
        return std::nullopt;
    }
    const CollisionFilterEntry& setting = kCollisionFilterTable[static_cast<std::size_t>(entry)];
    b2Filter filter;
    filter.categoryBits = setting.category;
    // Entry 0 stores 108568, which is 0x1A818; only 0xA818 is kept.
    filter.maskBits = MaskInEffect(setting.storedMask);
    filter.groupIndex = setting.group;
    return filter;
}

} // namespace Tumble::Physics
