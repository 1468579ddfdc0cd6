#pragma once

#include "engine/graphics/animation_controller_record.hpp"
#include "engine/graphics/animation_hierarchy.hpp"
#include "engine/graphics/animation_set.hpp"
#include "engine/graphics/drawable_resource.hpp"

#include <glm/mat4x4.hpp>

#include <memory>
#include <vector>

// A skinned, animated character model loaded once and shared by every character that shows it:
// its frame tree and meshes, its clips, and a tuned clip state that each character copies.
namespace Karst::DirectX::Animation {

class Resource final : public Interface::DrawableResource {
public:
    Resource() = default;

    /// The animated drawable draws the model itself, frame by frame.
    void Draw() override {}

    /// Combines the matrices of frame and everything below it: each frame's combined matrix is
    /// its transformation × its parent's combined matrix, parentMatrix standing in for the
    /// parent of frame. A frame index out of range does nothing.
    void UpdateFrames(int frame, const glm::mat4& parentMatrix);

    /// Always made; its frames are empty when the file could not be read.
    std::unique_ptr<Hierarchy> hierarchy;
    /// The model's clips in file order; null when it has none.
    std::shared_ptr<const std::vector<AnimationSet>> animationSets;
    /// The model's own controller with entries tuned by its tuning file; characters get copies.
    AnimationControllerRecord controllerRecord;
};

} // namespace Karst::DirectX::Animation
