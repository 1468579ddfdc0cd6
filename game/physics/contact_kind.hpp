#pragma once

#include <cstdint>

// What a fixture is, as the other fixtures see it: one bit per element family. A fixture's
// contact record counts its contacts under these bits, and every element reacts to what it
// touches by testing them.
namespace Tumble::Physics::ContactKind {

inline constexpr std::int32_t kPlayer = 1;
/// Everything the player can stand on: layer pieces, materials, pendulums, static flasks, jump stools.
inline constexpr std::int32_t kGround = 4;
/// The attacking bodies of items (bullets, the bomb's blast, the nurse-call box) and bikes.
inline constexpr std::int32_t kItem = 16;
/// Enemies and breakable objects.
inline constexpr std::int32_t kEnemy = 32;
inline constexpr std::int32_t kBoss = 64;
inline constexpr std::int32_t kHariboteEnemy = 128;
inline constexpr std::int32_t kCheckPoint = 512;

} // namespace Tumble::Physics::ContactKind
