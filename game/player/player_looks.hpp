#pragma once

// What the player's moving and carrying states share of their look: the two animated models
// (empty-handed; carrying or riding) and the length of a landing.

/// The empty-handed model.
inline constexpr const char* kMoveModel = "Player1";
/// The model with its arms up, for carrying and riding.
inline constexpr const char* kCarryModel = "Player2";
/// Frames of landing before the player stands.
inline constexpr float kLandingFrames = 4.0f;
