#include "engine/graphics/texture_resource_manager.hpp"

#include "engine/graphics/device_manager.hpp"
#include "engine/graphics/opaque_cover.hpp"
#include "engine/graphics/sparse_picture.hpp"
#include "engine/graphics/texture_file.hpp"
#include "engine/platform/stop_request.hpp"

#include <algorithm>
#include <cctype>
#include <deque>
#include <filesystem>
#include <future>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

namespace Karst::DirectX::Texture {
namespace {

constexpr int kSingleLevel = 1;
/// Pictures decoding at once, each on a thread of its own. A full-screen picture holds about
/// 6 MB while it decodes: past eight, a large machine starts play hardly sooner while the
/// loading holds ever more memory.
constexpr std::size_t kMostPicturesInFlight = 8;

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
    /// Where boards drawn from it hide what lies behind.
    std::vector<TexelBox> cover;
};

std::optional<PreparedPicture> PreparePicture(const std::string& path) {
    std::optional<Platform::Image> image = ReadPictureFile(path);
    if (!image) {
        return std::nullopt;
    }
    PreparedPicture prepared{image->width, image->height, {}, PackSparse(*image), {}};
    if (!prepared.sparse) {
        prepared.cover = OpaqueCover(*image);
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
        resource->KeepOpaqueCover(picture->cover);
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
    const std::size_t window =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostPicturesInFlight);
    std::vector<std::unique_ptr<Resource>> made;
    std::deque<std::future<std::optional<PreparedPicture>>> preparing;
    std::size_t started = 0;
    const auto startWhileRoom = [&] {
        while (started < paths.size() && preparing.size() < window && !Platform::StopRequested()) {
            preparing.push_back(std::async(std::launch::async, PreparePicture, paths[started++]));
        }
    };
    startWhileRoom();
    // Made into textures in list order as they come, the next decode started before each
    // upload so every thread stays busy; a stop request lets those under way finish.
    while (!preparing.empty()) {
        const std::optional<PreparedPicture> picture = preparing.front().get();
        preparing.pop_front();
        startWhileRoom();
        made.push_back(ResourceOf(paths[made.size()], picture));
    }
    return made;
}

} // namespace Karst::DirectX::Texture
