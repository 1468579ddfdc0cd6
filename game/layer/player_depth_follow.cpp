#include "game/layer/player_depth_follow.hpp"

#include "game/element/element_storage.hpp"
#include "game/element/process_wide.hpp"
#include "game/player/player.hpp"

namespace {

/// While a switch pulls the boards in front along, each level in front sits this much nearer.
constexpr float kFrontLevelSpacing = 0.1f;

enum MoveDirection : std::int32_t { kBackward = 1, kForward = 2 };

} // namespace

float FollowPlayerDepth(float z, std::int32_t level) {
    const CPlayer* player = RunningPlayer();
    if (player == nullptr) {
        return z;
    }
    const std::int32_t playerLevel = player->parameter.depthLevel;
    if (playerLevel < level) {
        return DepthOfLevel(level);
    }
    const float playerZ = player->parameter.position.z;
    const std::int32_t direction = player->parameter.moveDirection;
    if ((direction == kBackward && playerZ > z) || (direction == kForward && playerZ < z)) {
        // In 64 bits: a placed level far below the player's would overflow the 32-bit difference.
        const std::int64_t levelsInFront = std::int64_t{playerLevel} - std::int64_t{level};
        return playerZ - static_cast<float>(levelsInFront) * kFrontLevelSpacing;
    }
    return z;
}
