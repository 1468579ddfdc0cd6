#pragma once

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

/// Where a terrain piece sits and what it shows; filled from its object placement row.
struct LayerParameter {
    virtual ~LayerParameter() = default;
    /// Row number of the piece in the object placement file.
    std::int32_t index = 0;
    /// The depth level the piece belongs to.
    std::int32_t depthLevel = 0;
    /// x and y from the placement (world units); z follows the player's level at run time.
    glm::vec3 position{0.0f};
    std::array<float, 3> unusedOffsets{};
    /// 0 in front of the player's level, 1 the player's own level, 2 behind it.
    std::int32_t stateIndex = 1;
    std::string texturePath;
    std::string outlinePath;
    /// Kept from the placement; the last one is always 10.
    std::array<float, 3> placementExtras{};
};
