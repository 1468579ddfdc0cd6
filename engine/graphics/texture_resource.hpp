#pragma once

#include "engine/graphics/drawable_resource.hpp"
#include "engine/platform/gpu_handles.hpp"

#include <cstdint>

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

    /// kNoTexture when the file was missing or unreadable; boards then show their vertex colours.
    Platform::TextureId texture = Platform::kNoTexture;
    ImageInfo imageInfo;
};

} // namespace Karst::DirectX::Texture
