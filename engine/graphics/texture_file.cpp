/*
 * Turns a picture file into a texture in two steps, decoding and then upload, kept apart so that
 * only the upload touches the device.
 */
#include "engine/graphics/texture_file.hpp"

#include "engine/platform/png_file.hpp"
#include "engine/platform/render_device.hpp"

#include <filesystem>
#include <system_error>

namespace Karst::DirectX::Texture {

LoadedPicture UploadPicture(const Platform::Image& image, Platform::RenderDevice* device) {
    // The size is filled in even without a device, so a result can have a width and height but
    // kNoTexture.
    LoadedPicture picture{Platform::kNoTexture, image.width, image.height};
    if (device != nullptr) {
        picture.texture = device->CreateTexture(image);
    }
    return picture;
}

std::optional<LoadedPicture> LoadTextureFile(const std::string& path, Platform::RenderDevice* device) {
    const std::optional<Platform::Image> image = ReadPictureFile(path);
    if (!image) {
        return std::nullopt;
    }
    return UploadPicture(*image, device);
}

std::optional<Platform::Image> ReadPictureFile(const std::string& path) {
    // A missing picture is a normal case for the caches; only a broken one deserves a word.
    std::error_code error;
    // With the error_code overload a failed status query yields false instead of throwing, so an
    // unreachable path counts as missing, as does a folder.
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    Platform::Image image;
    if (!Platform::LoadPng(path, image)) {
        return std::nullopt;
    }
    return image;
}

} // namespace Karst::DirectX::Texture
