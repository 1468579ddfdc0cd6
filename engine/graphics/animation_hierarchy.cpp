/*
 * Turns a model file into a frame tree with meshes and textures on the card, and gives the card's
 * part back at the end. Load takes over what the reader returns, then finishes each mesh container
 * in turn: textures, opacity, bone-to-frame links, blended mesh, upload. The frames have to be in
 * place before that, because bones are bound by searching them.
 */
#include "engine/graphics/animation_hierarchy.hpp"

#include "engine/graphics/blended_mesh_builder.hpp"
#include "engine/graphics/device_manager.hpp"
#include "engine/graphics/drawable_resource.hpp"
#include "engine/graphics/mesh_opacity.hpp"
#include "engine/graphics/texture_file.hpp"
#include "engine/graphics/x_file_reader.hpp"
#include "engine/platform/render_device.hpp"

#include <algorithm>
#include <iostream>
#include <utility>

namespace Karst::DirectX::Animation {

// The device is taken once here and used for making and destroying alike, so handles go back where
// they came from. It may be null, and Prepare then creates no mesh.
Hierarchy::Hierarchy(std::string modelPath) : path(std::move(modelPath)), device(Manager::context.device) {}

Hierarchy::~Hierarchy() {
    // Handles are given back only while IsGameDevice accepts the remembered pointer; otherwise the
    // device is not touched.
    if (!Interface::IsGameDevice(device)) {
        return;
    }
    for (const MeshContainer& container : meshContainers) {
        if (container.mesh != Platform::kNoMesh) {
            device->DestroyMesh(container.mesh);
        }
        for (const Platform::TextureId texture : container.textures) {
            if (texture != Platform::kNoTexture) {
                device->DestroyTexture(texture);
            }
        }
    }
}

bool Hierarchy::Load(std::vector<AnimationSet>& sets, std::string& reason) {
    std::optional<XFile::Model> model = XFile::ReadModel(path, reason);
    if (!model) {
        return false;
    }
    frames = std::move(model->frames);
    meshContainers = std::move(model->meshContainers);
    sets = std::move(model->animationSets);
    for (MeshContainer& container : meshContainers) {
        Prepare(container);
    }
    return true;
}

int Hierarchy::FindFrame(const std::string& name) const {
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return kNoFrame;
}

bool Hierarchy::DrawsOnlyOpaque() const {
    return std::ranges::all_of(meshContainers, &MeshContainer::drawsOnlyOpaque);
}

void Hierarchy::Prepare(MeshContainer& container) {
    // A mesh without materials gets one default material with an empty path, so the loop below
    // still makes texture slot 0.
    if (container.materials.empty()) {
        container.materials.push_back({kDefaultMaterialDiffuse, kDefaultMaterialDiffuse, {}, {}, 0.0f});
        container.texturePaths.emplace_back();
    }
    // The pictures are kept until the faces have been checked against them.
    std::vector<std::optional<Platform::Image>> pictures;
    for (const std::string& texturePath : container.texturePaths) {
        pictures.push_back(Texture::ReadPictureFile(texturePath));
        // An unreadable picture still takes a slot, which keeps texture i with material i: if the
        // second of three fails, the list is texture, kNoTexture, texture.
        container.textures.push_back(pictures.back()
                                         ? Texture::UploadPicture(*pictures.back(), device).texture
                                         : Platform::kNoTexture);
    }
    container.drawsOnlyOpaque = Animation::DrawsOnlyOpaque(container, pictures);
    BindBones(container);
    BuildBlendedMesh(container);
    if (device == nullptr) {
        return;
    }
    // Drawing chooses by HasSkin too: bone combinations are runs of blendedIndices, subsets are
    // runs of indices, so the uploaded buffers must match that choice.
    if (container.HasSkin()) {
        container.mesh = device->CreateMesh(SkinnedVertexLayout(), container.blendedVertices.data(),
                                            container.blendedVertices.size(), container.blendedIndices);
    } else {
        container.mesh = device->CreateMesh(MeshVertexLayout(), container.vertices.data(),
                                            container.vertices.size(), container.indices);
    }
}

void Hierarchy::BindBones(MeshContainer& container) const {
    for (Bone& bone : container.bones) {
        bone.frame = FindFrame(bone.name);
        if (bone.frame == kNoFrame) {
            // Drawing then holds such a bone's vertices still rather than reading a missing frame.
            std::cerr << "quillowby: " << path << ": bone \"" << bone.name << "\" has no frame of its name\n";
        }
    }
}

} // namespace Karst::DirectX::Animation
