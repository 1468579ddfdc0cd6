#pragma once

#include "engine/core/singleton.hpp"
#include "engine/graphics/mesh_resource.hpp"
#include "engine/graphics/resource_manager.hpp"

#include <memory>
#include <string>

// The process-wide cache of static meshes; the load scene preloads the game's mesh list here.
namespace Karst::DirectX::Mesh {

class ResourceManager final : public Interface::Singleton<ResourceManager>,
                              public Interface::ResourceManager<Resource*> {
public:
    ResourceManager() = default;

protected:
    /// Reads the X file at path with its materials and the pictures they name (from the model's
    /// folder). A file that cannot be read, or a picture that cannot, is reported in a message
    /// box captioned with path; the resource then lacks the mesh, or that picture.
    std::unique_ptr<Resource> CreateResource(const std::string& path) override;
};

} // namespace Karst::DirectX::Mesh
