#pragma once

#include <cstdint>

// Where in depth a board of one depth level is drawn while the player steps between levels.
// Terrain pieces, materials and silhouette objects share the rule, so a pair built in front of
// the player always sits between the player and the terrain in front of it.

/// The z of a board of depth level `level` that is now at `z`: behind the player's level, its
/// own level's depth; at or in front of it, pulled along by the player's last switch so that
/// each level in front sits 0.1 nearer than the player, and otherwise left where it is.
/// Unchanged while there is no running player.
float FollowPlayerDepth(float z, std::int32_t level);
