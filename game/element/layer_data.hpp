#pragma once

#include <cstdint>

// The depth-level settings of the running stage: how far back the player may step, and how far
// apart the levels lie in world z (level n lies at z = n × depthInterval).
struct LayerData {
    /// Highest depth level the player may move to.
    std::int32_t maxDepthLevel = 0;
    /// World z distance between two neighbouring depth levels.
    float depthInterval = 1.0f;
};
