#include "engine/graphics/mesh_instance.hpp"

#include "engine/graphics/mesh_resource_manager.hpp"

namespace Karst::DirectX::Mesh {

Instance::~Instance() {
    if (ResourceManager* cache = ResourceManager::Instance(); cache != nullptr && !resourceName.empty()) {
        cache->Release(resourceName);
    }
}

void Instance::Load(const std::string& name) {
    ResourceManager* cache = ResourceManager::Instance();
    if (cache == nullptr) {
        return;
    }
    // Taken before the old one is let go, so loading the same name again does not reread the file.
    Interface::DrawableResource* acquired = cache->Acquire(name);
    if (!resourceName.empty()) {
        cache->Release(resourceName);
    }
    resource = acquired;
    resourceName = name;
}

} // namespace Karst::DirectX::Mesh
