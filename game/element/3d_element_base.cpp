/*
 * Works out an element's camera depth and passes the element to the stage's drawer. Elements
 * refresh the depth as they or the camera move, since it is stored, not computed on demand.
 */
#include "game/element/3d_element_base.hpp"

#include "engine/graphics/camera_manager.hpp"
#include "game/element/element_drawer.hpp"
#include "game/element/process_wide.hpp"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

void C3DElementBase::UpdateViewDepth(const glm::vec3& worldPosition) {
    const auto* camera = Karst::DirectX::Camera::Manager::Instance();
    // With the identity view, depth is simply the world z.
    const glm::mat4 view = camera != nullptr ? camera->view : glm::mat4(1.0f);
    // The z term of "translate to the position, then view": the point's view-space z.
    viewDepth = (view * glm::vec4(worldPosition, 1.0f)).z;
}

void C3DElementBase::AddToDrawer() {
    if (auto* drawer = ProcessWide<CElementDrawer>::Instance()) {
        drawer->AddToDrawer(this);
    }
}

void C3DElementBase::RemoveFromDrawer() {
    if (auto* drawer = ProcessWide<CElementDrawer>::Instance()) {
        drawer->RemoveFromDrawer(this);
    }
}
