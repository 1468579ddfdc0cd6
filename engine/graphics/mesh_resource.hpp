#pragma once

#include "engine/graphics/drawable_resource.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/mesh_vertex.hpp"
#include "engine/platform/gpu_handles.hpp"

#include <cstdint>
#include <string>
#include <vector>

// A static model (a prop, the player's silhouette squash) loaded once from an X file and
// drawn subset by subset, each with its own material and picture.
namespace Karst::DirectX::Mesh {

class Resource final : public Interface::DrawableResource {
public:
    Resource() = default;
    /// Destroys the mesh and its textures.
    ~Resource() override;

    /// Draws every subset with the device's world transform, or through the handed-over shader
    /// (diffuse colour and texture per subset); leaves texture stage 0 empty. Nothing without a mesh.
    void Draw() override;

    /// On the card; kNoMesh when the file failed to load or there is no device.
    Platform::MeshId mesh = Platform::kNoMesh;
    /// One per subset.
    std::vector<Material> materials;
    /// One per subset: kNoTexture where the material names no picture or it failed to load.
    std::vector<Platform::TextureId> textures;
    std::int32_t materialCount = 0;
    /// Each subset's run of indices.
    std::vector<MeshSubset> subsets;
    /// Each subset's picture path (the model's folder joined with the file's name), or empty.
    std::vector<std::string> texturePaths;
    /// The whole mesh as loaded, every frame's transformation applied.
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

} // namespace Karst::DirectX::Mesh
