#pragma once

#include "engine/platform/gpu_handles.hpp"
#include "engine/platform/render_device.hpp"

#include <optional>
#include <string>

// Reading a picture file into a texture: the one way textures, meshes and models get their images.
namespace Karst::DirectX::Texture {

/// A picture made into a texture, with the picture's size.
struct LoadedPicture {
    Platform::TextureId texture = Platform::kNoTexture;
    int width = 0;
    int height = 0;
};

/// Reads the picture at path and makes a texture of it on device (no texture without a device).
/// Nothing when the file does not exist (silently) or cannot be read as a picture (reason on stderr).
std::optional<LoadedPicture> LoadTextureFile(const std::string& path, Platform::RenderDevice* device);

/// The reading half of LoadTextureFile, which any thread may run: the picture at path decoded.
std::optional<Platform::Image> ReadPictureFile(const std::string& path);
/// The other half, on the device's thread: the decoded picture made into a texture (none
/// without a device).
LoadedPicture UploadPicture(const Platform::Image& image, Platform::RenderDevice* device);

} // namespace Karst::DirectX::Texture
