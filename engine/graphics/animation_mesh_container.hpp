#pragma once

#include "engine/graphics/animation_frame.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/mesh_vertex.hpp"
#include "engine/graphics/skin_bound.hpp"
#include "engine/platform/gpu_handles.hpp"
#include "engine/platform/vertex_layout.hpp"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One mesh of an animated model, held by a frame: its vertices and materials, and for a
// skinned mesh the bones that move its vertices. A skinned mesh is also cut into bone
// combinations of at most four bones each, so that one draw needs no more than four matrices.
namespace Karst::DirectX::Animation {

/// A bone entry that holds no bone ("all bits set").
inline constexpr std::uint32_t kNoBone = 0xFFFFFFFFu;
/// Bones that move one vertex, and bones one draw of a skinned mesh can use.
inline constexpr int kMaxBlendBones = 4;

/// One bone's hold on a vertex: an index into the container's bones and its weight.
struct BoneWeight {
    std::uint32_t bone = kNoBone;
    float weight = 0.0f;
};
/// Up to four holds on one vertex, strongest first; unused entries hold kNoBone.
using VertexInfluences = std::array<BoneWeight, kMaxBlendBones>;

/// A bone of a skinned mesh: the frame that moves it and the matrix that takes a vertex from the
/// mesh's space into that frame's space. A vertex's skinned place is p × offset × frame's combined.
struct Bone {
    std::string name;
    glm::mat4 offset{1.0f};
    /// The frame of the same name (the bone's matrix), or kNoFrame when the model lacks it.
    int frame = kNoFrame;
};

/// The faces of one material drawn with one set of at most four bones.
struct BoneCombination {
    /// The material (index into the container's materials).
    std::uint32_t attribute = 0;
    /// Bone indices into the container's bones; unused entries hold kNoBone. Entry j is the
    /// matrix that the vertices' blend weight j belongs to.
    std::array<std::uint32_t, kMaxBlendBones> bones{kNoBone, kNoBone, kNoBone, kNoBone};
    /// The combination's run of blendedIndices.
    int firstIndex = 0;
    int indexCount = 0;
    /// Round the combination's vertices in the mesh's space.
    SkinBound bound;
};

/// A vertex of a skinned mesh as the card keeps it. blendWeights[j] belongs to entry j of the
/// vertex's bone combination and blendIndices are 0, 1, 2, 3, so shaders may blend either by the
/// indices or by position; the weights of the used entries add up to 1, the last one taking
/// what the others leave (a vertex no bone holds goes wholly to the combination's last bone).
struct SkinnedVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    std::uint32_t colour = 0xFFFFFFFFu;
    glm::vec2 texCoord{0.0f};
    std::array<float, kMaxBlendBones> blendWeights{};
    std::array<std::uint8_t, kMaxBlendBones> blendIndices{0, 1, 2, 3};
};
static_assert(sizeof(SkinnedVertex) == 56, "SkinnedVertex must match its vertex layout byte for byte");

/// Position, normal, diffuse colour, texture coordinates, blend weights, blend indices.
const Platform::VertexLayout& SkinnedVertexLayout();

struct MeshContainer {
    /// The name of the frame holding the mesh.
    std::string name;

    /// One per material, subset i drawn with material i and texture i.
    std::vector<Material> materials;
    /// Each material's picture: the model's folder joined with the file's name, or empty.
    std::vector<std::string> texturePaths;
    /// kNoTexture where a material names none or its picture could not be read.
    std::vector<Platform::TextureId> textures;

    /// The mesh in its own space as the file gives it; subset i is material i's triangles.
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<MeshSubset> subsets;

    /// Empty for a mesh without skin information.
    std::vector<Bone> bones;
    /// One per vertex of a skinned mesh.
    std::vector<VertexInfluences> influences;

    /// The skinned mesh regrouped by bone combination (empty without skin information).
    std::vector<SkinnedVertex> blendedVertices;
    std::vector<std::uint32_t> blendedIndices;
    std::vector<BoneCombination> boneCombinations;
    /// The most bones any one face of the skinned mesh is held by (at most four).
    int maxFaceInfluences = 0;

    /// Whether every face always comes out fully opaque (see DrawsOnlyOpaque).
    bool drawsOnlyOpaque = false;

    /// On the card: blendedVertices for a skinned mesh, vertices otherwise. kNoMesh without a device.
    Platform::MeshId mesh = Platform::kNoMesh;

    /// Whether bones move the mesh's vertices.
    bool HasSkin() const { return !bones.empty(); }
};

} // namespace Karst::DirectX::Animation
