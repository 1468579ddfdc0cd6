/*
 * Hands five CSV lists to the two resource managers, four to the texture manager and one to the
 * mesh manager.
 */
#include "app/scenes/play_resource_lists.hpp"

#include "engine/graphics/mesh_resource_manager.hpp"
#include "engine/graphics/texture_resource_manager.hpp"

void LoadPlayResourceLists() {
    auto* textures = Karst::DirectX::Texture::ResourceManager::Instance();
    auto* meshes = Karst::DirectX::Mesh::ResourceManager::Instance();
    // Both managers are checked before the first list, so if either is absent neither textures nor
    // meshes are loaded.
    if (textures == nullptr || meshes == nullptr) {
        return;
    }
    textures->LoadList("Resource/CSV/ResourceData/LayerObjectTextureData.csv");
    meshes->LoadList("Resource/CSV/ResourceData/MeshData.csv");
    textures->LoadList("Resource/CSV/AnimeData/LayerEffectAnimeData.csv");
    textures->LoadList("Resource/CSV/AnimeData/ItemActivateEffectAnimeData.csv");
    textures->LoadList("Resource/CSV/AnimeData/ItemCreateEffectAnimeData.csv");
}
