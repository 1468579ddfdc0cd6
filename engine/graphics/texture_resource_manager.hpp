#pragma once

#include "engine/core/singleton.hpp"
#include "engine/graphics/resource_manager.hpp"
#include "engine/graphics/texture_resource.hpp"

#include <memory>
#include <string>
#include <vector>

// The process-wide cache of pictures: boards, sprites, texture animations and the load scene's
// preloaded lists take their textures from here.
namespace Karst::DirectX::Texture {

class ResourceManager final : public Interface::Singleton<ResourceManager>,
                              public Interface::ResourceManager<Resource*> {
public:
    ResourceManager() = default;

    /// As Acquire, and copies the picture's information into info (all zero for a missing file).
    Resource* AcquireWithInfo(const std::string& key, ImageInfo& info);

protected:
    /// Reads the picture at path as a texture of its own size; a missing file gives no texture,
    /// zero information and no message.
    std::unique_ptr<Resource> CreateResource(const std::string& path) override;
    /// Decodes the pictures on several cores, a few at a time so that only those few wait in
    /// memory, and makes the textures on this thread, the device's, in the paths' order.
    std::vector<std::unique_ptr<Resource>> CreateResources(const std::vector<std::string>& paths) override;
};

} // namespace Karst::DirectX::Texture
