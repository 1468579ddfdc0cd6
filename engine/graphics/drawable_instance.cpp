#include "engine/graphics/drawable_instance.hpp"

#include "engine/graphics/device_manager.hpp"
#include "engine/graphics/drawable_resource.hpp"
#include "engine/graphics/shader_base.hpp"
#include "engine/platform/render_device.hpp"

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

void DrawableInstance::Load(const std::string&) {}

void DrawableInstance::DrawWithMatrix(const glm::mat4& matrix) {
    if (!visible || resource == nullptr) {
        return;
    }
    world = matrix;
    // The resource is shared: whatever shader another drawable handed it last must not draw
    // this one, so every draw hands over its own (or none).
    resource->shader = shader;
    if (shader != nullptr) {
        shader->SetWorld(world);
        shader->SetPass(drawPass);
        shader->Begin();
        resource->Draw();
        shader->End();
        return;
    }
    if (Platform::RenderDevice* device = DirectX::Manager::context.device) {
        device->SetTransform(Platform::TransformKind::World, world);
        resource->Draw();
    }
}

void DrawableInstance::Draw() {
    if (visible) {
        DrawWithMatrix(world);
    }
}

} // namespace Karst::Interface
