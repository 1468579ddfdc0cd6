#pragma once

#include "engine/core/singleton.hpp"
#include "engine/graphics/animation_controller_record.hpp"
#include "engine/graphics/animation_resource.hpp"
#include "engine/graphics/resource_manager.hpp"

#include <memory>
#include <string>

// The process-wide cache of character models; the play scene preloads the game's model list
// here and empties the cache when it ends.
namespace Karst::DirectX::Animation {

class ResourceManager final : public Interface::Singleton<ResourceManager>,
                              public Interface::ResourceManager<Resource*> {
public:
    ResourceManager() = default;

    /// As Acquire, and gives record a controller of its own: a copy of the model's with one
    /// entry per clip carrying the model's play length, speed and extra time. A model without
    /// clips leaves record without a controller or entries.
    Resource* AcquireInstance(const std::string& key, AnimationControllerRecord& record);

protected:
    /// Reads the X file at path (frames, skinned meshes, pictures, clips), makes the model's
    /// controller and tunes it with the tuning file beside the model. A file that cannot be read
    /// is reported in a message box captioned with path and gives a model without frames.
    std::unique_ptr<Resource> CreateResource(const std::string& path) override;
};

} // namespace Karst::DirectX::Animation
