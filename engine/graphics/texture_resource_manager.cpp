#include "engine/graphics/texture_resource_manager.hpp"

#include "engine/graphics/device_manager.hpp"
#include "engine/graphics/texture_file.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <utility>

namespace Karst::DirectX::Texture {
namespace {

constexpr int kSingleLevel = 1;

ImageFileFormat FileFormatOf(const std::string& path) {
    std::string ending = std::filesystem::path(path).extension().string();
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

} // namespace

Resource* ResourceManager::AcquireWithInfo(const std::string& key, ImageInfo& info) {
    Resource* resource = Acquire(key);
    info = resource->imageInfo;
    return resource;
}

std::unique_ptr<Resource> ResourceManager::CreateResource(const std::string& path) {
    auto resource = std::make_unique<Resource>();
    if (const auto picture = LoadTextureFile(path, Manager::context.device)) {
        resource->texture = picture->texture;
        resource->imageInfo = {picture->width,        picture->height,       kSingleLevel,      kSingleLevel,
                               PixelFormat::A8R8G8B8, ResourceType::Texture, FileFormatOf(path)};
    }
    return resource;
}

} // namespace Karst::DirectX::Texture
