#pragma once

#include <cstdint>

// Names of the things a render device keeps on the graphics card. A handle is only
// meaningful to the device that made it; 0 is never a made one.
namespace Karst::Platform {

using TextureId = std::uint32_t;
using RenderTargetId = std::uint32_t;
using DepthSurfaceId = std::uint32_t;
using MeshId = std::uint32_t;

inline constexpr TextureId kNoTexture = 0;
/// The back buffer as a render target, and its own depth buffer.
inline constexpr RenderTargetId kBackBuffer = 0;
inline constexpr DepthSurfaceId kBackBufferDepth = 0;
/// No depth buffer at all, for drawing that tests no depth (the blur steps).
inline constexpr DepthSurfaceId kNoDepthSurface = UINT32_MAX;
inline constexpr MeshId kNoMesh = 0;

enum class PrimitiveType { TriangleList, TriangleFan, TriangleStrip };

} // namespace Karst::Platform
