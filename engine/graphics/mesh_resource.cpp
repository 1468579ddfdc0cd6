/*
 * Draws a static mesh one subset at a time and frees its card objects; subsets, materials and
 * textures are parallel arrays read with one index.
 */
#include "engine/graphics/mesh_resource.hpp"

#include "engine/graphics/shader_base.hpp"
#include "engine/platform/render_device.hpp"

namespace Karst::DirectX::Mesh {

Resource::~Resource() {
    // The stored pointer may outlive its device, so it is checked before use.
    if (!DeviceAlive()) {
        return;
    }
    if (mesh != Platform::kNoMesh) {
        device->DestroyMesh(mesh);
    }
    for (const Platform::TextureId texture : textures) {
        if (texture != Platform::kNoTexture) {
            device->DestroyTexture(texture);
        }
    }
}

void Resource::Draw() {
    if (mesh == Platform::kNoMesh || !DeviceAlive()) {
        return;
    }
    for (std::size_t i = 0; i < subsets.size(); ++i) {
        if (shader != nullptr) {
            shader->SetDiffuse(materials[i].diffuse);
            shader->SetTexture(textures[i]);
            // DrawWithMatrix has already called Begin, so each subset's values are committed
            // before its draw call.
            shader->CommitChanges();
        } else {
            device->SetTexture(textures[i]);
        }
        device->DrawMesh(mesh, subsets[i].firstIndex, subsets[i].indexCount);
    }
    device->SetTexture(Platform::kNoTexture);
}

} // namespace Karst::DirectX::Mesh
