#include "engine/graphics/sprite_instance.hpp"

#include "engine/graphics/argb_colour.hpp"
#include "engine/graphics/device_manager.hpp"
#include "engine/graphics/screen_quad.hpp"
#include "engine/graphics/texture_resource.hpp"
#include "engine/graphics/texture_resource_manager.hpp"
#include "engine/platform/message_box.hpp"
#include "engine/platform/render_device.hpp"

#include <algorithm>
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace Karst::DirectX::Sprite {
namespace {

constexpr const char* kSpriteFailedText = "スプライトの作成に失敗しました";

/// Carries the sprite's own texel positions, about its centre, by its world matrix into screen pixels.
struct ScreenPlacement {
    // A reference, so a placement must not outlive the matrix it was made from; Draw uses it only
    // within one call.
    const glm::mat4& world;
    glm::vec3 centre;
    std::uint32_t tint;

    Platform::ScreenVertex At(float x, float y, float u, float v) const {
        // The centre is taken off before the matrix is applied, so scale and roll act about it.
        // For a 100 x 50 sprite moved to (512, 384) without scale or roll, the corner (0, 0)
        // becomes (-50, -25) and lands on (462, 359).
        const glm::vec4 placed = world * glm::vec4(x - centre.x, y - centre.y, 0.0f, 1.0f);
        return {placed.x, placed.y, 0.0f, tint, u, v};
    }
};

/// The shown part as one quad over the whole texture; a plain rectangle spans the whole (white) texture.
std::array<Platform::ScreenVertex, 4> WholeQuad(const ScreenPlacement& placement, const SourceRect& shown,
                                                const Texture::Resource* picture) {
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    if (picture != nullptr && picture->texture != Platform::kNoTexture && picture->imageInfo.width > 0 &&
        picture->imageInfo.height > 0) {
        const auto imageWidth = static_cast<float>(picture->imageInfo.width);
        const auto imageHeight = static_cast<float>(picture->imageInfo.height);
        // Texels become fractions of the picture: showing 64 to 128 of a picture 256 wide gives u
        // from 0.25 to 0.5.
        u0 = static_cast<float>(shown.left) / imageWidth;
        v0 = static_cast<float>(shown.top) / imageHeight;
        u1 = static_cast<float>(shown.right) / imageWidth;
        v1 = static_cast<float>(shown.bottom) / imageHeight;
    }
    // The quad is as large as the shown part and starts at the sprite's own (0, 0), so moving
    // sourceRect scrolls the picture inside the sprite without moving the sprite.
    const auto width = static_cast<float>(shown.right - shown.left);
    const auto height = static_cast<float>(shown.bottom - shown.top);
    return {placement.At(0.0f, 0.0f, u0, v0), placement.At(width, 0.0f, u1, v0),
            placement.At(width, height, u1, v1), placement.At(0.0f, height, u0, v1)};
}

/// The shown part of a sparse picture as two triangles for each kept tile it overlaps: the
/// empty screen between them is never drawn.
std::vector<Platform::ScreenVertex> TileTriangles(const ScreenPlacement& placement, const SourceRect& shown,
                                                  const Texture::Resource& picture) {
    const auto atlasWidth = static_cast<float>(picture.TextureWidth());
    const auto atlasHeight = static_cast<float>(picture.TextureHeight());
    std::vector<Platform::ScreenVertex> triangles;
    for (const Texture::PictureTile& tile : picture.Tiles()) {
        // Cuts the tile to the shown part, in texels of the whole picture. A tile that lies
        // outside, or only touches the edge, ends with left >= right or top >= bottom and is
        // skipped.
        const int left = std::max(tile.x, shown.left);
        const int top = std::max(tile.y, shown.top);
        const int right = std::min(tile.x + tile.width, shown.right);
        const int bottom = std::min(tile.y + tile.height, shown.bottom);
        if (left >= right || top >= bottom) {
            continue;
        }
        // Sprite texels from the shown part's top left; atlas coordinates of the same texels.
        const auto x0 = static_cast<float>(left - shown.left);
        const auto y0 = static_cast<float>(top - shown.top);
        const auto x1 = static_cast<float>(right - shown.left);
        const auto y1 = static_cast<float>(bottom - shown.top);
        // The cut moves the atlas corner by the same amount. With a tile at x 32 and shown.left at
        // 40, left is 40, so x0 is 0 and u0 starts 8 texels into the tile's place in the atlas.
        const float u0 = static_cast<float>(tile.atlasX + left - tile.x) / atlasWidth;
        const float v0 = static_cast<float>(tile.atlasY + top - tile.y) / atlasHeight;
        const float u1 = static_cast<float>(tile.atlasX + right - tile.x) / atlasWidth;
        const float v1 = static_cast<float>(tile.atlasY + bottom - tile.y) / atlasHeight;
        const Platform::ScreenVertex topLeft = placement.At(x0, y0, u0, v0);
        const Platform::ScreenVertex bottomRight = placement.At(x1, y1, u1, v1);
        triangles.insert(triangles.end(), {topLeft, placement.At(x1, y0, u1, v0), bottomRight, topLeft,
                                           bottomRight, placement.At(x0, y1, u0, v1)});
    }
    return triangles;
}

} // namespace

Instance::~Instance() {
    if (Texture::ResourceManager* cache = Texture::ResourceManager::Instance();
        cache && !resourceName.empty()) {
        cache->Release(resourceName);
    }
}

void Instance::Load(const std::string& texturePath) {
    Texture::ResourceManager* cache = Texture::ResourceManager::Instance();
    Texture::ImageInfo info;
    // Taken before the old one is let go, so loading the same picture again does not reread it.
    Texture::Resource* acquired = cache != nullptr ? cache->AcquireWithInfo(texturePath, info) : nullptr;
    if (cache != nullptr && !resourceName.empty()) {
        cache->Release(resourceName);
    }
    // Must name the entry held from now on, since releasing goes by name and not by pointer. If
    // the picture could not be read, info is still all zero and the sprite gets a size of 0 x 0.
    resourceName = texturePath;
    textureResource = acquired;
    resource = acquired;
    CreateSprite(info.width, info.height);
}

void Instance::CreateSprite(int width, int height) {
    device = Manager::context.device;
    // Goes back to the whole picture on every call, so a caller that wants only a part has to set
    // sourceRect after Load.
    sourceRect = {0, 0, width, height};
    if (device == nullptr) {
        Platform::ShowMessageBox(kSpriteFailedText);
        return;
    }
    centre = glm::vec3(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f, 0.0f);
    if (Manager* manager = Manager::Instance()) {
        manager->Register2D(this);
    }
}

void Instance::Draw() {
    if (device == nullptr || !visible || !Interface::IsGameDevice(device)) {
        return;
    }
    Advance(*this);
    const std::uint32_t tint = WithAlpha(colour, alpha);
    // The alpha test drops every texel of a fully transparent tint; a faded-out full-screen
    // board would otherwise cost a software renderer a whole screen of work for nothing.
    if (AlphaOf(tint) == 0) {
        // A board that has faded out lets its copy go.
        screenCopy.Release();
        return;
    }
    const ScreenPlacement placement{world, centre, tint};
    const Platform::RenderStates saved = device->States();
    SetScreenPictureStates(device->States());
    // An opaque picture under a tint that shows has no texel for the alpha test to drop: without
    // the test a software renderer blends a full-screen board a little sooner.
    if (textureResource != nullptr && textureResource->IsOpaque()) {
        device->States().alphaTestEnable = false;
    }
    const int shownWidth = sourceRect.right - sourceRect.left;
    const int shownHeight = sourceRect.bottom - sourceRect.top;
    const ScreenQuad quad = WholeQuad(placement, sourceRect, textureResource);
    if (ReadsTexelForPixel(quad, shownWidth, shownHeight, device->TargetResolution(device->GetRenderTarget()))) {
        device->States().textureFilter = Platform::TextureFilter::Point;
    }
    if (textureResource != nullptr && textureResource->IsSparse()) {
        device->SetTexture(textureResource->texture);
        device->DrawScreenTriangles(TileTriangles(placement, sourceRect, *textureResource));
    } else {
        const Platform::TextureId picture = textureResource != nullptr ? textureResource->texture : Platform::kNoTexture;
        const bool copied =
            Manager::context.copiesScreenPictures && screenCopy.Draw(*device, quad, picture, shownWidth, shownHeight);
        if (!copied) {
            device->SetTexture(picture);
            device->DrawScreenQuad(quad);
        }
    }
    device->States() = saved;
    device->SetTexture(Platform::kNoTexture);
}

void SetScreenPictureStates(Platform::RenderStates& states) {
    states.alphaBlendEnable = true;
    states.sourceBlend = Platform::BlendFactor::SourceAlpha;
    states.destinationBlend = Platform::BlendFactor::InverseSourceAlpha;
    states.alphaTestEnable = true;
    states.alphaReference = 0;
    states.alphaFunction = Platform::CompareFunction::NotEqual;
    // A negative scale mirrors the quad and reverses its winding; culling would then drop it.
    states.cullMode = Platform::CullMode::None;
    // Without depth, a later picture covers an earlier one, so the order of the draws decides what
    // is on top.
    states.depthEnable = false;
    states.depthWriteEnable = false;
    states.colourOperation = Platform::TextureOperation::Modulate;
    states.alphaOperation = Platform::TextureOperation::Modulate;
}

} // namespace Karst::DirectX::Sprite
