#pragma once

#include <algorithm>
#include <cstdint>

// Colours as the vertex layouts carry them: one ARGB word, alpha in the top byte.
namespace Karst::DirectX {

inline constexpr int kArgbAlphaShift = 24;
inline constexpr std::uint32_t kArgbFullAlpha = 0xFFu;

constexpr std::uint32_t AlphaOf(std::uint32_t argb) {
    return argb >> kArgbAlphaShift;
}

/// argb with its alpha replaced by alpha (clamped to 0..1, in 255 steps, truncated; a NaN counts as 0).
inline std::uint32_t WithAlpha(std::uint32_t argb, float alpha) {
    constexpr float kAlphaSteps = 255.0f;
    constexpr std::uint32_t kColourBits = 0x00FFFFFFu;
    const float opacity = alpha >= 0.0f ? std::min(alpha, 1.0f) : 0.0f;
    const auto alphaByte = static_cast<std::uint32_t>(opacity * kAlphaSteps);
    return (argb & kColourBits) | (alphaByte << kArgbAlphaShift);
}

} // namespace Karst::DirectX
