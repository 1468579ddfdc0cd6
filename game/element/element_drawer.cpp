#include "game/element/element_drawer.hpp"

#include "engine/graphics/device_manager.hpp"
#include "game/element/3d_element_base.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// A depth that is not a number (an element at a broken position) sorts as the farthest, so the
// order stays a strict weak ordering and the other elements keep their places.
bool DrawnBefore(const C3DElementBase* first, const C3DElementBase* second) {
    const bool firstUnknown = std::isnan(first->viewDepth);
    const bool secondUnknown = std::isnan(second->viewDepth);
    if (firstUnknown || secondUnknown) {
        return firstUnknown && !secondUnknown;
    }
    return first->viewDepth > second->viewDepth;
}

} // namespace

void CElementDrawer::AddToDrawer(C3DElementBase* element) {
    if (element != nullptr) {
        elements.push_back(element);
    }
}

void CElementDrawer::RemoveFromDrawer(const C3DElementBase* element) {
    const auto found = std::find(elements.begin(), elements.end(), element);
    if (found != elements.end()) {
        elements.erase(found);
    }
}

void CElementDrawer::DrawAll() {
    // std::list::sort is stable: equal depths keep their insertion order.
    elements.sort(DrawnBefore);
    for (C3DElementBase* element : elements) {
        element->Draw();
    }
}

void CElementDrawer::MarkCovers() {
    marks.clear();
    GatherCovers();
    if (Karst::Platform::RenderDevice* device = Karst::DirectX::Manager::context.device) {
        Karst::DirectX::Primitive::DrawCoverMarks(*device, marks);
    }
}

void CElementDrawer::GatherCovers() {
    // The order DrawAll will draw in; sorting a sorted list again keeps it.
    elements.sort(DrawnBefore);
    float nearestPlaneZ = std::numeric_limits<float>::infinity();
    for (C3DElementBase* element : elements) {
        if (const std::optional<float> planeZ = element->FlatPlaneZ()) {
            if (std::isnan(*planeZ)) {
                return;
            }
            // Larger z lies further from the eye.
            if (*planeZ <= nearestPlaneZ) {
                element->MarkCover(marks);
                nearestPlaneZ = *planeZ;
            }
        } else if (!element->DrawsOnlyOpaque()) {
            return;
        }
    }
}

bool CElementDrawer::Contains(const C3DElementBase* element) const {
    return std::find(elements.begin(), elements.end(), element) != elements.end();
}
