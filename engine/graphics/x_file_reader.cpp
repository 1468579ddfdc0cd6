#include "engine/graphics/x_file_reader.hpp"

#include "engine/graphics/x_text_check.hpp"
#include "engine/platform/text_file.hpp"

#include <algorithm>
#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <utility>

namespace Karst::DirectX::XFile {
namespace {

using Animation::AnimationChannel;
using Animation::AnimationSet;
using Animation::Bone;
using Animation::BoneWeight;
using Animation::Frame;
using Animation::MeshContainer;
using Animation::VertexInfluences;

// The X importer turns a file into a right-handed scene (z mirrored, faces rewound, v flipped);
// converting back to left-handed undoes all three and gives the file's own numbers, which are
// already in the engine's conventions. Normals a file lacks are made here rather than by the
// importer, whose normals come out facing backwards after that conversion.
constexpr unsigned int kReadSteps = aiProcess_ConvertToLeftHanded | aiProcess_Triangulate |
                                    aiProcess_JoinIdenticalVertices | aiProcess_LimitBoneWeights;
/// Tells the importer which reader the bytes in memory are for.
constexpr const char* kXHint = "x";
constexpr unsigned int kTriangleCorners = 3;
constexpr float kColourSteps = 255.0f;
// Below this a frame's matrix squashes space flat and its normals cannot be carried along.
constexpr float kFlatDeterminant = 1e-12f;

const aiScene* ReadScene(Assimp::Importer& importer, const std::string& path, std::string& reason) {
    // The importer is handed only text that passed the guard, never the path itself.
    const std::optional<std::string> text = Platform::ReadTextFile(path, reason);
    if (!text) {
        return nullptr;
    }
    if (std::optional<std::string> fault = FaultInXText(*text)) {
        reason = std::move(*fault);
        return nullptr;
    }
    // The steps run only on a scene the validation passed: they assert (and abort the game) on
    // data a damaged file gives, such as a face without corners. Validation asked for at reading
    // time would run too early to see those.
    const aiScene* scene = importer.ReadFileFromMemory(text->data(), text->size(), 0, kXHint);
    if (scene != nullptr) {
        scene = importer.ApplyPostProcessing(kReadSteps | aiProcess_ValidateDataStructure);
    }
    if (scene == nullptr || scene->mRootNode == nullptr) {
        reason = importer.GetErrorString();
        return nullptr;
    }
    return scene;
}

std::string FolderOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

glm::mat4 ToEngine(const aiMatrix4x4& source) {
    // Assimp keeps column-vector matrices row by row; stored column by column the same numbers
    // are the file's row-vector matrix, the engine's layout.
    glm::mat4 result(1.0f);
    for (unsigned int row = 0; row < 4; ++row) {
        for (unsigned int column = 0; column < 4; ++column) {
            result[static_cast<int>(column)][static_cast<int>(row)] = source[row][column];
        }
    }
    return result;
}

std::uint32_t ToArgb(const aiColor4D& colour) {
    const auto byte = [](float channel) {
        return static_cast<std::uint32_t>(std::clamp(channel, 0.0f, 1.0f) * kColourSteps + 0.5f);
    };
    return byte(colour.a) << 24 | byte(colour.r) << 16 | byte(colour.g) << 8 | byte(colour.b);
}

/// The importer adds a nameless material of its own when a file has none.
bool IsImporterDefault(const aiMaterial& material) {
    aiString name;
    return material.Get(AI_MATKEY_NAME, name) != AI_SUCCESS;
}

Material MaterialOf(const aiMaterial& source) {
    Material material;
    if (IsImporterDefault(source)) {
        material.diffuse = kDefaultMaterialDiffuse;
        material.ambient = material.diffuse;
        return material;
    }
    aiColor4D diffuse(1.0f, 1.0f, 1.0f, 1.0f);
    aiColor3D specular(0.0f, 0.0f, 0.0f);
    aiColor3D emissive(0.0f, 0.0f, 0.0f);
    source.Get(AI_MATKEY_COLOR_DIFFUSE, diffuse);
    source.Get(AI_MATKEY_COLOR_SPECULAR, specular);
    source.Get(AI_MATKEY_COLOR_EMISSIVE, emissive);
    source.Get(AI_MATKEY_SHININESS, material.power);
    material.diffuse = {diffuse.r, diffuse.g, diffuse.b, diffuse.a};
    material.ambient = material.diffuse;
    material.specular = {specular.r, specular.g, specular.b, 1.0f};
    material.emissive = {emissive.r, emissive.g, emissive.b, 1.0f};
    return material;
}

std::string TexturePathOf(const aiMaterial& material, const std::string& folder) {
    aiString name;
    if (material.GetTexture(aiTextureType_DIFFUSE, 0, &name) != AI_SUCCESS || name.length == 0) {
        return {};
    }
    // Models made on Windows name their pictures with backslashes.
    std::string file = name.C_Str();
    std::ranges::replace(file, '\\', '/');
    return folder + file;
}

const aiMaterial* MaterialOfMesh(const aiScene& scene, const aiMesh& mesh) {
    return mesh.mMaterialIndex < scene.mNumMaterials ? scene.mMaterials[mesh.mMaterialIndex] : nullptr;
}

MeshVertex VertexOf(const aiMesh& mesh, unsigned int i) {
    MeshVertex vertex;
    vertex.position = {mesh.mVertices[i].x, mesh.mVertices[i].y, mesh.mVertices[i].z};
    if (mesh.HasNormals()) {
        vertex.normal = {mesh.mNormals[i].x, mesh.mNormals[i].y, mesh.mNormals[i].z};
    }
    if (mesh.HasVertexColors(0)) {
        vertex.colour = ToArgb(mesh.mColors[0][i]);
    }
    if (mesh.HasTextureCoords(0)) {
        vertex.texCoord = {mesh.mTextureCoords[0][i].x, mesh.mTextureCoords[0][i].y};
    }
    return vertex;
}

/// Gives every vertex from firstVertex on the sum of the normals of the triangles from firstIndex
/// on that use it, weighted by their areas: a front face (clockwise seen from its front) faces
/// its viewer.
void ComputeNormals(std::vector<MeshVertex>& vertices, const std::vector<std::uint32_t>& indices,
                    std::size_t firstVertex, std::size_t firstIndex) {
    for (std::size_t i = firstVertex; i < vertices.size(); ++i) {
        vertices[i].normal = glm::vec3(0.0f);
    }
    for (std::size_t i = firstIndex; i + 2 < indices.size(); i += kTriangleCorners) {
        MeshVertex& a = vertices[indices[i]];
        MeshVertex& b = vertices[indices[i + 1]];
        MeshVertex& c = vertices[indices[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += face;
        b.normal += face;
        c.normal += face;
    }
    for (std::size_t i = firstVertex; i < vertices.size(); ++i) {
        const float length = glm::length(vertices[i].normal);
        vertices[i].normal = length > 0.0f ? vertices[i].normal / length : vertices[i].normal;
    }
}

/// Appends the mesh's vertices and triangles; returns the subset its triangles make.
MeshSubset AppendMesh(const aiMesh& mesh, std::vector<MeshVertex>& vertices,
                      std::vector<std::uint32_t>& indices) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const auto firstIndex = indices.size();
    for (unsigned int i = 0; i < mesh.mNumVertices; ++i) {
        vertices.push_back(VertexOf(mesh, i));
    }
    for (unsigned int f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        // Points and lines left over by triangulation have nothing to fill.
        if (face.mNumIndices != kTriangleCorners) {
            continue;
        }
        for (unsigned int corner = 0; corner < kTriangleCorners; ++corner) {
            indices.push_back(base + face.mIndices[corner]);
        }
    }
    if (!mesh.HasNormals()) {
        ComputeNormals(vertices, indices, base, firstIndex);
    }
    return {static_cast<int>(firstIndex), static_cast<int>(indices.size() - firstIndex)};
}

void AppendMaterial(const aiScene& scene, const aiMesh& mesh, const std::string& folder,
                    std::vector<Material>& materials, std::vector<std::string>& texturePaths) {
    const aiMaterial* material = MaterialOfMesh(scene, mesh);
    materials.push_back(material != nullptr ? MaterialOf(*material) : Material{});
    texturePaths.push_back(material != nullptr ? TexturePathOf(*material, folder) : std::string());
}

/// Moves vertices from first on by place, normals along with them.
void PlaceVertices(std::vector<MeshVertex>& vertices, std::size_t first, const glm::mat4& place) {
    const glm::mat3 turn(place);
    const bool flat = std::abs(glm::determinant(turn)) < kFlatDeterminant;
    const glm::mat3 normalTurn = flat ? turn : glm::transpose(glm::inverse(turn));
    for (std::size_t i = first; i < vertices.size(); ++i) {
        vertices[i].position = glm::vec3(place * glm::vec4(vertices[i].position, 1.0f));
        const glm::vec3 normal = normalTurn * vertices[i].normal;
        vertices[i].normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : normal;
    }
}

void CollectStaticMeshes(const aiScene& scene, const aiNode& node, const glm::mat4& parentPlace,
                         const std::string& folder, StaticMesh& result) {
    // In the engine's order a frame's place is its own matrix × its parent's.
    const glm::mat4 place = parentPlace * ToEngine(node.mTransformation);
    for (unsigned int m = 0; m < node.mNumMeshes; ++m) {
        const aiMesh& mesh = *scene.mMeshes[node.mMeshes[m]];
        const std::size_t firstVertex = result.vertices.size();
        result.subsets.push_back(AppendMesh(mesh, result.vertices, result.indices));
        PlaceVertices(result.vertices, firstVertex, place);
        AppendMaterial(scene, mesh, folder, result.materials, result.texturePaths);
    }
    for (unsigned int c = 0; c < node.mNumChildren; ++c) {
        CollectStaticMeshes(scene, *node.mChildren[c], place, folder, result);
    }
}

/// Keeps the four strongest holds on a vertex, strongest first.
void AddInfluence(VertexInfluences& held, std::uint32_t bone, float weight) {
    if (weight <= 0.0f) {
        return;
    }
    const auto weaker = std::ranges::find_if(held, [weight](const BoneWeight& entry) {
        return entry.bone == Animation::kNoBone || entry.weight < weight;
    });
    if (weaker == held.end()) {
        return;
    }
    std::move_backward(weaker, held.end() - 1, held.end());
    *weaker = {bone, weight};
}

void AppendSkin(const aiMesh& mesh, std::uint32_t firstVertex,
                std::map<std::string, std::uint32_t>& boneByName, MeshContainer& container) {
    container.influences.resize(container.vertices.size());
    for (unsigned int b = 0; b < mesh.mNumBones; ++b) {
        const aiBone& bone = *mesh.mBones[b];
        // The importer splits a mesh by material and gives each part its own copy of the bones.
        const auto [entry, added] =
            boneByName.emplace(bone.mName.C_Str(), static_cast<std::uint32_t>(container.bones.size()));
        if (added) {
            container.bones.push_back(
                {bone.mName.C_Str(), ToEngine(bone.mOffsetMatrix), Animation::kNoFrame});
        }
        for (unsigned int w = 0; w < bone.mNumWeights; ++w) {
            const aiVertexWeight& hold = bone.mWeights[w];
            if (hold.mVertexId < mesh.mNumVertices) {
                AddInfluence(container.influences[firstVertex + hold.mVertexId], entry->second, hold.mWeight);
            }
        }
    }
}

MeshContainer ContainerOf(const aiScene& scene, const aiNode& node, const std::string& folder) {
    MeshContainer container;
    container.name = node.mName.C_Str();
    std::map<std::string, std::uint32_t> boneByName;
    for (unsigned int m = 0; m < node.mNumMeshes; ++m) {
        const aiMesh& mesh = *scene.mMeshes[node.mMeshes[m]];
        const auto firstVertex = static_cast<std::uint32_t>(container.vertices.size());
        container.subsets.push_back(AppendMesh(mesh, container.vertices, container.indices));
        AppendMaterial(scene, mesh, folder, container.materials, container.texturePaths);
        if (mesh.HasBones()) {
            AppendSkin(mesh, firstVertex, boneByName, container);
        }
    }
    if (container.HasSkin()) {
        container.influences.resize(container.vertices.size());
    }
    return container;
}

int AddFrames(const aiScene& scene, const aiNode& node, int parent, const std::string& folder, Model& model) {
    const int index = static_cast<int>(model.frames.size());
    Frame frame;
    frame.name = node.mName.C_Str();
    frame.transformation = ToEngine(node.mTransformation);
    frame.parent = parent;
    if (node.mNumMeshes > 0) {
        frame.meshContainers.push_back(static_cast<int>(model.meshContainers.size()));
        model.meshContainers.push_back(ContainerOf(scene, node, folder));
    }
    model.frames.push_back(std::move(frame));
    for (unsigned int c = 0; c < node.mNumChildren; ++c) {
        const int child = AddFrames(scene, *node.mChildren[c], index, folder, model);
        model.frames[static_cast<std::size_t>(index)].children.push_back(child);
    }
    return index;
}

std::vector<Animation::VectorKey> VectorKeysOf(const aiVectorKey* keys, unsigned int count) {
    std::vector<Animation::VectorKey> result;
    for (unsigned int k = 0; k < count; ++k) {
        result.push_back({keys[k].mTime, {keys[k].mValue.x, keys[k].mValue.y, keys[k].mValue.z}});
    }
    return result;
}

std::vector<Animation::RotationKey> RotationKeysOf(const aiQuatKey* keys, unsigned int count) {
    std::vector<Animation::RotationKey> result;
    for (unsigned int k = 0; k < count; ++k) {
        const aiQuaternion& value = keys[k].mValue;
        result.push_back({keys[k].mTime, glm::quat(value.w, value.x, value.y, value.z)});
    }
    return result;
}

AnimationSet SetOf(const aiAnimation& animation, const std::map<std::string, int>& frameByName) {
    AnimationSet set;
    set.name = animation.mName.C_Str();
    set.ticksPerSecond =
        animation.mTicksPerSecond > 0.0 ? animation.mTicksPerSecond : Animation::kDefaultTicksPerSecond;
    set.duration = animation.mDuration;
    for (unsigned int c = 0; c < animation.mNumChannels; ++c) {
        const aiNodeAnim& source = *animation.mChannels[c];
        AnimationChannel channel;
        channel.frameName = source.mNodeName.C_Str();
        const auto frame = frameByName.find(channel.frameName);
        channel.frame = frame == frameByName.end() ? Animation::kNoFrame : frame->second;
        channel.positionKeys = VectorKeysOf(source.mPositionKeys, source.mNumPositionKeys);
        channel.rotationKeys = RotationKeysOf(source.mRotationKeys, source.mNumRotationKeys);
        channel.scaleKeys = VectorKeysOf(source.mScalingKeys, source.mNumScalingKeys);
        set.channels.push_back(std::move(channel));
    }
    return set;
}

} // namespace

std::optional<StaticMesh> ReadStaticMesh(const std::string& path, std::string& reason) {
    Assimp::Importer importer;
    const aiScene* scene = ReadScene(importer, path, reason);
    if (scene == nullptr) {
        return std::nullopt;
    }
    StaticMesh result;
    CollectStaticMeshes(*scene, *scene->mRootNode, glm::mat4(1.0f), FolderOf(path), result);
    return result;
}

std::optional<Model> ReadModel(const std::string& path, std::string& reason) {
    Assimp::Importer importer;
    const aiScene* scene = ReadScene(importer, path, reason);
    if (scene == nullptr) {
        return std::nullopt;
    }
    Model model;
    AddFrames(*scene, *scene->mRootNode, Animation::kNoFrame, FolderOf(path), model);
    std::map<std::string, int> frameByName;
    for (std::size_t i = 0; i < model.frames.size(); ++i) {
        // The first frame of a name wins, as a search from the root finds it.
        frameByName.emplace(model.frames[i].name, static_cast<int>(i));
    }
    for (unsigned int a = 0; a < scene->mNumAnimations; ++a) {
        model.animationSets.push_back(SetOf(*scene->mAnimations[a], frameByName));
    }
    return model;
}

} // namespace Karst::DirectX::XFile
