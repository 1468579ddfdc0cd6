#pragma once

#include "engine/graphics/drawable_resource.hpp"
#include "engine/graphics/opaque_cover.hpp"
#include "engine/graphics/sparse_picture.hpp"
#include "engine/platform/gpu_handles.hpp"

#include <cstdint>
#include <utility>
#include <vector>

// A picture loaded once for every board, sprite and texture animation that shows it.
namespace Karst::DirectX::Texture {

/// How the texels of a loaded picture are kept.
enum class PixelFormat { Unknown, A8R8G8B8 };
/// What kind of card object a picture becomes.
enum class ResourceType { Unknown, Texture };
/// The kind of file a picture was read from, by its name's ending.
enum class ImageFileFormat { Unknown, Bmp, Jpg, Tga, Png, Dds, Other };

/// What is known about a picture file; all zero (and Unknown) when the file could not be read.
struct ImageInfo {
    int width = 0;
    int height = 0;
    int depth = 0;
    int mipLevels = 0;
    PixelFormat format = PixelFormat::Unknown;
    ResourceType resourceType = ResourceType::Unknown;
    ImageFileFormat fileFormat = ImageFileFormat::Unknown;
};

class Resource final : public Interface::DrawableResource {
public:
    Resource() = default;
    /// Destroys the texture.
    ~Resource() override;

    /// A texture draws nothing by itself.
    void Draw() override {}

    /// Keeps the picture as the tiles of an atlas texture (owned) instead of one whole texture.
    void KeepSparse(Platform::TextureId atlasTexture, const SparsePicture& sparse);
    /// Whether texture holds an atlas of tiles rather than the whole picture.
    bool IsSparse() const { return sparse; }
    /// The kept tiles of a sparse picture; empty for a whole one.
    const std::vector<PictureTile>& Tiles() const { return tiles; }
    /// The atlas's size in texels; the picture's own size for a whole one.
    int TextureWidth() const { return sparse ? atlasWidth : imageInfo.width; }
    int TextureHeight() const { return sparse ? atlasHeight : imageInfo.height; }
    /// Whether every texel of the picture is fully opaque (never so for a sparse one): its opaque
    /// cover is then the whole picture.
    bool IsOpaque() const {
        return cover.size() == 1 && cover.front() == TexelBox{0, 0, imageInfo.width, imageInfo.height};
    }
    /// The whole picture as one texture, for drawing that cannot go by tiles; a sparse picture is
    /// made whole on the first ask (from its atlas, read back from the device) and stays whole.
    Platform::TextureId WholeTexture();

    /// Where a filtered read of the (whole) picture is surely fully opaque; empty for a sparse one.
    const std::vector<TexelBox>& OpaqueCover() const { return cover; }
    void KeepOpaqueCover(std::vector<TexelBox> boxes) {
        cover = sparse ? std::vector<TexelBox>{} : std::move(boxes);
    }
    /// kNoTexture when the file was missing or unreadable; boards then show their vertex colours.
    /// For a sparse picture, the atlas.
    Platform::TextureId texture = Platform::kNoTexture;
    ImageInfo imageInfo;

private:
    bool sparse = false;
    std::vector<PictureTile> tiles;
    std::vector<TexelBox> cover;
    int atlasWidth = 0;
    int atlasHeight = 0;
};

} // namespace Karst::DirectX::Texture
