/*
 * Turns picture files into cache entries in two steps. PreparePicture reads, decodes and tiles a
 * file without touching the device, so batches run it on worker threads; ResourceOf then creates
 * the texture on the calling thread. PreparedPicture carries the result between them, as tiles or
 * as a whole picture. An unreadable file still yields an entry, with zeroed info and no texture.
 */
#include "engine/graphics/texture_resource_manager.hpp"

#include "engine/graphics/device_manager.hpp"
#include "engine/graphics/sparse_picture.hpp"
#include "engine/graphics/texture_file.hpp"
#include "engine/platform/stop_request.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <future>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

namespace Karst::DirectX::Texture {
namespace {

constexpr int kSingleLevel = 1;

ImageFileFormat FileFormatOf(const std::string& path) {
    std::string ending = std::filesystem::path(path).extension().string();
    // Lower case lets ".PNG" match ".png". The lambda takes an unsigned char because std::tolower
    // is undefined for negative values other than EOF.
    std::ranges::transform(ending, ending.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::pair<std::string_view, ImageFileFormat> kEndings[] = {
        {".bmp", ImageFileFormat::Bmp}, {".jpg", ImageFileFormat::Jpg}, {".jpeg", ImageFileFormat::Jpg},
        {".tga", ImageFileFormat::Tga}, {".png", ImageFileFormat::Png}, {".dds", ImageFileFormat::Dds}};
    for (const auto& [known, format] : kEndings) {
        if (ending == known) {
            return format;
        }
    }
    return ImageFileFormat::Other;
}

/// A decoded picture, as tiles when it is worth keeping sparse; any thread may make one.
struct PreparedPicture {
    int width = 0;
    int height = 0;
    /// The whole picture; empty when it is kept sparse.
    Platform::Image whole;
    std::optional<SparsePicture> sparse;
    /// Every texel at full alpha: boards may then draw it without blending.
    bool opaque = false;
};

bool EveryTexelOpaque(const Platform::Image& image) {
    constexpr std::size_t kAlpha = 3;
    constexpr std::uint8_t kFullAlpha = 255;
    for (std::size_t i = kAlpha; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] != kFullAlpha) {
            return false;
        }
    }
    // A picture without texels passes the loop untested and must not count as opaque.
    return !image.rgba.empty();
}

std::optional<PreparedPicture> PreparePicture(const std::string& path) {
    std::optional<Platform::Image> image = ReadPictureFile(path);
    if (!image) {
        return std::nullopt;
    }
    PreparedPicture prepared{image->width, image->height, {}, PackSparse(*image)};
    // Only a whole picture is tested for opacity, since a sparse one may have dropped transparent
    // tiles. PackSparse has only read the image, so its texels can still be moved out here.
    if (!prepared.sparse) {
        prepared.opaque = EveryTexelOpaque(*image);
        prepared.whole = std::move(*image);
    }
    return prepared;
}

/// The cache's entry for the picture at path, made on the device's thread: empty when it could not be loaded.
std::unique_ptr<Resource> ResourceOf(const std::string& path, const std::optional<PreparedPicture>& picture) {
    auto resource = std::make_unique<Resource>();
    if (!picture) {
        return resource;
    }
    // Filled in before the device is checked, so the picture's size is known even when no texture
    // can be made.
    resource->imageInfo = {picture->width,        picture->height,       kSingleLevel,      kSingleLevel,
                           PixelFormat::A8R8G8B8, ResourceType::Texture, FileFormatOf(path)};
    Platform::RenderDevice* device = Manager::context.device;
    if (device == nullptr) {
        return resource;
    }
    if (picture->sparse) {
        // Without its atlas the picture stays as a whole one that failed: no texture at all.
        if (const Platform::TextureId atlas = device->CreateTexture(picture->sparse->atlas);
            atlas != Platform::kNoTexture) {
            resource->KeepSparse(atlas, *picture->sparse);
        }
    } else {
        resource->texture = device->CreateTexture(picture->whole);
        if (picture->opaque) {
            resource->MarkOpaque();
        }
    }
    return resource;
}

} // namespace

Resource* ResourceManager::AcquireWithInfo(const std::string& key, ImageInfo& info) {
    Resource* resource = Acquire(key);
    info = resource->imageInfo;
    return resource;
}

std::unique_ptr<Resource> ResourceManager::CreateResource(const std::string& path) {
    return ResourceOf(path, PreparePicture(path));
}

std::vector<std::unique_ptr<Resource>>
ResourceManager::CreateResources(const std::vector<std::string>& paths) {
    // hardware_concurrency may return 0 when the count is unknown; a batch of 0 would never
    // advance the loop.
    const std::size_t batch = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::unique_ptr<Resource>> made;
    // Batches limit how many threads run and how many decoded pictures wait in memory at once: 10
    // paths in batches of 4 go as 0-3, 4-7 and 8-9. A stop request is noticed only between
    // batches, so the result can be shorter than paths.
    for (std::size_t first = 0; first < paths.size() && !Platform::StopRequested(); first += batch) {
        const std::size_t end = std::min(paths.size(), first + batch);
        std::vector<std::future<std::optional<PreparedPicture>>> preparing;
        for (std::size_t i = first; i < end; ++i) {
            preparing.push_back(std::async(std::launch::async, PreparePicture, paths[i]));
        }
        for (std::size_t i = first; i < end; ++i) {
            // Waits for the pictures in the order of paths, not in the order they finish, so
            // made[i] belongs to paths[i].
            made.push_back(ResourceOf(paths[i], preparing[i - first].get()));
        }
    }
    return made;
}

} // namespace Karst::DirectX::Texture
