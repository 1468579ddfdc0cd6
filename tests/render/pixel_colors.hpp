#pragma once

#include <array>
#include <cstdint>

// Pixels as the render tests read them back: red, green, blue, alpha.
using Pixel = std::array<std::uint8_t, 4>;

inline constexpr Pixel kRed{0xFF, 0, 0, 0xFF};
inline constexpr Pixel kGreen{0, 0xFF, 0, 0xFF};
inline constexpr Pixel kBlue{0, 0, 0xFF, 0xFF};
inline constexpr Pixel kWhite{0xFF, 0xFF, 0xFF, 0xFF};
inline constexpr Pixel kBlack{0, 0, 0, 0xFF};
/// Opaque black as the device's clear colour (ARGB).
inline constexpr std::uint32_t kBlackBackground = 0xFF000000u;
