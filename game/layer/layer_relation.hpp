#pragma once

#include <cstdint>

// How a depth level lies relative to the player's: the code the layer states (and later the
// materials) switch on.
namespace LayerRelation {

inline constexpr std::int32_t kInFront = 3;
inline constexpr std::int32_t kActive = 4;
/// Behind by 1 to 4 levels: 5 to 8.
inline constexpr std::int32_t kBehindOne = 5;
inline constexpr std::int32_t kFarBehind = 9;

/// The relation code of a piece of level pieceLevel to a player on level playerLevel.
/// Levels come from placement files, so any two may be far apart.
constexpr std::int32_t Of(std::int32_t pieceLevel, std::int32_t playerLevel) {
    // In 64 bits: the difference of two 32-bit levels can leave the 32-bit range.
    const std::int64_t behind = std::int64_t{pieceLevel} - std::int64_t{playerLevel};
    if (behind == 0) {
        return kActive;
    }
    if (behind < 0) {
        return kInFront;
    }
    return behind >= kFarBehind - kBehindOne + 1 ? kFarBehind
                                                 : kBehindOne - 1 + static_cast<std::int32_t>(behind);
}

/// Whether the code says the piece lies behind the player's level.
constexpr bool IsBehind(std::int32_t relation) {
    return relation >= kBehindOne && relation <= kFarBehind;
}

} // namespace LayerRelation
