#pragma once

#include "engine/platform/vertex_layout.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

// The vertices of static meshes and of the unskinned meshes of animated models, as the card keeps them.
namespace Karst::DirectX {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    /// ARGB; the file's vertex colour, opaque white when it gives none.
    std::uint32_t colour = 0xFFFFFFFFu;
    /// Texture coordinates with v = 0 at the top of the picture.
    glm::vec2 texCoord{0.0f};
};
static_assert(sizeof(MeshVertex) == 36, "MeshVertex must match its vertex layout byte for byte");

/// The part of a mesh drawn with one material: a run of its triangle-list indices.
struct MeshSubset {
    int firstIndex = 0;
    int indexCount = 0;
};

/// Position, normal, diffuse colour, texture coordinates: the layout of MeshVertex.
const Platform::VertexLayout& MeshVertexLayout();

} // namespace Karst::DirectX
