#pragma once

#include <box2d/b2_fixture.h>

#include <array>
#include <cstdint>
#include <optional>

// The sixteen collision settings that keep the depth levels of a stage apart. Every fixture
// of a layer piece, material, item, object or character uses one entry; as the player steps
// between levels, the pieces and objects switch entries so that only what lies at the
// player's own distance can meet.
namespace Tumble::Physics {

/// One setting: the fixture's category bit and the categories it meets. Masks are kept at
/// the width the game's data gives them; Box2D reads only their low 16 bits.
struct CollisionFilterEntry final {
    std::uint16_t category;
    std::int32_t storedMask;
    std::int16_t group;
};

inline constexpr std::int32_t kCollisionFilterEntryCount = 16;

/// Entry indices by what uses them. Entries 12 and 14 are used by no family.
namespace FilterEntry {
inline constexpr std::int32_t kPlayerBody = 0;
inline constexpr std::int32_t kPlayerLowerSensor = 1;
inline constexpr std::int32_t kPlayerDamageSensor = 2;
inline constexpr std::int32_t kInFrontOfPlayer = 3;
inline constexpr std::int32_t kPlayerLevel = 4;
inline constexpr std::int32_t kOneLevelBehind = 5;
inline constexpr std::int32_t kTwoLevelsBehind = 6;
inline constexpr std::int32_t kThreeLevelsBehind = 7;
inline constexpr std::int32_t kFourLevelsBehind = 8;
inline constexpr std::int32_t kFiveOrMoreLevelsBehind = 9;
inline constexpr std::int32_t kPendulumBack = 10;
inline constexpr std::int32_t kEnemy = 11;
inline constexpr std::int32_t kHariboteEnemy = 13;
inline constexpr std::int32_t kCheckPoint = 15;
} // namespace FilterEntry

/// Entry k has category 1 << k and group 0. The masks of entries 0 and 2 reach past 16
/// bits; what Box2D sees of them is 0xA818 and 0x2800.
inline constexpr std::array<CollisionFilterEntry, kCollisionFilterEntryCount> kCollisionFilterTable{{
    {0x0001, 108568, 0},
    {0x0002, 24, 0},
    {0x0004, 75776, 0},
    {0x0008, 27, 0},
    {0x0010, 27, 0},
    {0x0020, 32, 0},
    {0x0040, 64, 0},
    {0x0080, 128, 0},
    {0x0100, 256, 0},
    {0x0200, 512, 0},
    {0x0400, 1024, 0},
    {0x0800, 2053, 0},
    {0x1000, 1, 0},
    {0x2000, 5, 0},
    {0x4000, 6, 0},
    {0x8000, 1, 0},
}};

/// The part of a stored mask that Box2D's 16-bit mask field keeps.
constexpr std::uint16_t MaskInEffect(std::int32_t storedMask) {
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(storedMask) & 0xFFFFu);
}

/// True for the indices 0 to 15.
constexpr bool IsCollisionFilterEntry(std::int32_t entry) {
    return entry >= 0 && entry < kCollisionFilterEntryCount;
}

/// The Box2D filter of an entry, mask truncated as Box2D stores it; none for an index outside the table.
std::optional<b2Filter> CollisionFilterOf(std::int32_t entry);

} // namespace Tumble::Physics
