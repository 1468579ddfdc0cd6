/*
 * Builds the mesh resources that the cache stores: the X file is read into memory, its arrays are
 * moved into the resource, each subset's picture is loaded, and the mesh is made on the current
 * device. Failures are reported but still yield a resource.
 */
#include "engine/graphics/mesh_resource_manager.hpp"

#include "engine/graphics/device_manager.hpp"
#include "engine/graphics/texture_file.hpp"
#include "engine/graphics/x_file_reader.hpp"
#include "engine/platform/message_box.hpp"
#include "engine/platform/render_device.hpp"

#include <iostream>

namespace Karst::DirectX::Mesh {
namespace {

constexpr const char* kModelFailedText = "Xファイルの読み込みに失敗しました";
constexpr const char* kTextureFailedText = "テクスチャの読み込みに失敗しました";

Platform::TextureId LoadSubsetTexture(const std::string& texturePath, const std::string& modelPath) {
    if (texturePath.empty()) {
        return Platform::kNoTexture;
    }
    const auto picture = Texture::LoadTextureFile(texturePath, Manager::context.device);
    if (!picture) {
        // The caption is the model's path, not the picture's.
        Platform::ShowMessageBox(kTextureFailedText, modelPath);
        return Platform::kNoTexture;
    }
    return picture->texture;
}

} // namespace

std::unique_ptr<Resource> ResourceManager::CreateResource(const std::string& path) {
    auto resource = std::make_unique<Resource>();
    std::string reason;
    std::optional<XFile::StaticMesh> loaded = XFile::ReadStaticMesh(path, reason);
    if (!loaded) {
        std::cerr << "quillowby: " << path << ": " << reason << '\n';
        Platform::ShowMessageBox(kModelFailedText, path);
        // The empty resource gets cached like any other, so later requests for this path do not
        // read the file again.
        return resource;
    }
    resource->materials = std::move(loaded->materials);
    // Counted from the resource, since the loaded vector has just been moved from.
    resource->materialCount = static_cast<std::int32_t>(resource->materials.size());
    resource->subsets = std::move(loaded->subsets);
    resource->texturePaths = std::move(loaded->texturePaths);
    resource->vertices = std::move(loaded->vertices);
    resource->indices = std::move(loaded->indices);
    for (const std::string& texturePath : resource->texturePaths) {
        // A failed or absent picture still adds an entry, which keeps textures in step with
        // subsets.
        resource->textures.push_back(LoadSubsetTexture(texturePath, path));
    }
    // Without a device the vertices and indices stay available in memory, but Draw does nothing.
    if (Platform::RenderDevice* device = Manager::context.device) {
        resource->mesh = device->CreateMesh(MeshVertexLayout(), resource->vertices.data(),
                                            resource->vertices.size(), resource->indices);
    }
    return resource;
}

} // namespace Karst::DirectX::Mesh
