#pragma once

#include "engine/graphics/animation_mesh_container.hpp"
#include "engine/platform/render_device.hpp"

#include <optional>
#include <span>

// Whether a model can only ever cover what lies behind it, never let it show through: the
// frame may then mark where terrain hides things before it draws them, however the model
// stands in front of or among the terrain.
namespace Karst::DirectX::Animation {

/// Whether every face of container comes out fully opaque wherever it is drawn: its corners'
/// colours have full alpha, and every texel that filtered reads inside its texture coordinates
/// can reach in its material's picture has full alpha too. pictures[i] is material i's picture,
/// nothing where the material has none (which reads as opaque).
bool DrawsOnlyOpaque(const MeshContainer& container,
                     std::span<const std::optional<Platform::Image>> pictures);

} // namespace Karst::DirectX::Animation
