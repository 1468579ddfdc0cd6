#pragma once

#include <glm/mat4x4.hpp>

#include <string>
#include <vector>

// One node of an animated model's frame tree: a named joint of the skeleton, or the place of
// a mesh. Bones and animation channels find their frames by these names.
namespace Karst::DirectX::Animation {

/// Index of no frame: the root's parent, a bone whose frame the file lacks.
inline constexpr int kNoFrame = -1;

struct Frame {
    std::string name;
    /// Relative to the parent frame, in the engine's row-vector order (p × M). Loaded from the
    /// file; the animated drawable overwrites it with the sampled pose before combining.
    glm::mat4 transformation{1.0f};
    /// transformation × the parent's combined matrix (the root's parent is the drawable's world),
    /// written by the animation resource's UpdateFrames.
    glm::mat4 combined{1.0f};
    /// Index in the hierarchy's frames, or kNoFrame for the root.
    int parent = kNoFrame;
    /// Indices in the hierarchy's frames, in file order.
    std::vector<int> children;
    /// Indices in the hierarchy's mesh containers held by this frame, in file order.
    std::vector<int> meshContainers;
};

} // namespace Karst::DirectX::Animation
