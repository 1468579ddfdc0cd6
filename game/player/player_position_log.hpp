#pragma once

#include "engine/data/csv_writer.hpp"

#include <cstdint>
#include <filesystem>
#include <glm/vec3.hpp>
#include <optional>

// The developer's position log: at every stage end the player writes where its model stood
// (raised a little, so a restart drops it onto the ground) and its depth level. The game never
// sets `LogSpawn` itself; a developer who edits it to a non-zero value makes the next start
// begin at the logged place.

/// The logged place is this much above the model's feet.
inline constexpr float kPlayerPositionLogLift = 10.0f;

/// No stage opens a deeper level than this; a logged level beyond it is refused.
inline constexpr std::int32_t kMaxLoggedDepthLevel = 20;
/// Far beyond the edge of every stage: a logged coordinate beyond it is refused.
inline constexpr float kMaxLoggedCoordinate = 100000.0f;

/// One logged place.
struct PlayerPositionLog {
    glm::vec3 position{0.0f};
    std::int32_t depthLevel = 0;
    /// Not 0: the next start begins at `position` on `depthLevel`.
    float logSpawn = 0.0f;
};

/// The log at `path`. Nothing when the file does not exist (silently), or (with a message on
/// stderr) when it does not hold five finite numbers, a coordinate lies beyond
/// `kMaxLoggedCoordinate` or the depth level outside 0..`kMaxLoggedDepthLevel`. The depth level
/// is truncated toward zero.
std::optional<PlayerPositionLog> ReadPlayerPositionLog(const std::filesystem::path& path);

/// Writes the columns "PosX", "PosY", "PosZ", "DepthLevel", "LogSpawn" and one row to `path`,
/// replacing the file only once all of it is written. False (with a message) on failure.
bool WritePlayerPositionLog(const PlayerPositionLog& log, const std::filesystem::path& path);
