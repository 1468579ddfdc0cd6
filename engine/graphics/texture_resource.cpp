/*
 * Owns a picture's single texture, which holds either the whole picture or an atlas of its tiles;
 * the sparse flag says which, and must change together with the texture.
 */
#include "engine/graphics/texture_resource.hpp"

#include "engine/platform/render_device.hpp"

namespace Karst::DirectX::Texture {

void Resource::KeepSparse(Platform::TextureId atlasTexture, const SparsePicture& picture) {
    texture = atlasTexture;
    sparse = true;
    tiles = picture.tiles;
    atlasWidth = picture.atlas.width;
    atlasHeight = picture.atlas.height;
}

Platform::TextureId Resource::WholeTexture() {
    if (!sparse || !DeviceAlive()) {
        return texture;
    }
    Platform::Image atlas;
    if (!device->ReadTexture(texture, atlas)) {
        return texture;
    }
    const Platform::TextureId whole =
        device->CreateTexture(UnpackSparse(atlas, tiles, imageInfo.width, imageInfo.height));
    if (whole == Platform::kNoTexture) {
        return texture;
    }
    // The atlas goes only once the whole texture exists, so a failure above leaves the tiles
    // drawable. Ids copied from texture earlier are invalid after this.
    device->DestroyTexture(texture);
    texture = whole;
    sparse = false;
    tiles.clear();
    return texture;
}

Resource::~Resource() {
    if (texture != Platform::kNoTexture && DeviceAlive()) {
        device->DestroyTexture(texture);
    }
}

} // namespace Karst::DirectX::Texture
