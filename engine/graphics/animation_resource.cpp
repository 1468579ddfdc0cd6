#include "engine/graphics/animation_resource.hpp"

namespace Karst::DirectX::Animation {

void Resource::UpdateFrames(int frame, const glm::mat4& parentMatrix) {
    if (hierarchy == nullptr || frame < 0 || frame >= static_cast<int>(hierarchy->frames.size())) {
        return;
    }
    Frame& current = hierarchy->frames[static_cast<std::size_t>(frame)];
    // transformation × parent in the engine's order is parent * transformation in glm's.
    current.combined = parentMatrix * current.transformation;
    for (const int child : current.children) {
        UpdateFrames(child, current.combined);
    }
}

} // namespace Karst::DirectX::Animation
