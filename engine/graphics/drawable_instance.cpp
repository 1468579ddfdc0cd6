#include "engine/graphics/drawable_instance.hpp"

#include "engine/graphics/device_manager.hpp"

namespace Karst::Interface {

DrawableInstance::DrawableInstance() {
    if (DirectX::Manager* manager = DirectX::Manager::Instance()) {
        manager->Register3D(this);
    }
}

DrawableInstance::~DrawableInstance() {
    if (DirectX::Manager* manager = DirectX::Manager::Instance()) {
        manager->Unregister(this);
    }
}

} // namespace Karst::Interface
