#pragma once

#include "engine/graphics/animation_frame.hpp"
#include "engine/graphics/animation_mesh_container.hpp"
#include "engine/graphics/animation_set.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/mesh_vertex.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Reading X-file models into plain data. The data keeps the file's own conventions, which are
// the engine's: a left-handed world, row-vector matrices, texture v = 0 at the top, front faces
// wound clockwise. Texture names are joined with the model's folder (the path up to its last
// "/"; a bare file name's pictures are looked for in the working folder).
namespace Karst::DirectX::XFile {

/// Every mesh of a file in one, each frame's transformation applied: a static prop.
struct StaticMesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    /// Subset i is drawn with materials[i] and the picture at texturePaths[i] (empty for none).
    std::vector<MeshSubset> subsets;
    std::vector<Material> materials;
    std::vector<std::string> texturePaths;
};

/// A character model: its frame tree (frames[0] is the root), the meshes its frames hold
/// (without textures or card objects yet) and its clips in file order.
struct Model {
    std::vector<Animation::Frame> frames;
    std::vector<Animation::MeshContainer> meshContainers;
    std::vector<Animation::AnimationSet> animationSets;
};

/// The file at path as one static mesh; nothing, with the reader's reason, when it cannot be read.
std::optional<StaticMesh> ReadStaticMesh(const std::string& path, std::string& reason);

/// The file at path as a character model; nothing, with the reader's reason, when it cannot be read.
std::optional<Model> ReadModel(const std::string& path, std::string& reason);

} // namespace Karst::DirectX::XFile
