#pragma once

#include "engine/graphics/animation_frame.hpp"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

// One clip of an animated model (a walk, a jump, a faint): key frames per frame of the skeleton,
// in ticks. Clip number k of a model is its k-th animation set in file order.
namespace Karst::DirectX::Animation {

/// What a model file without an AnimTicksPerSecond record counts per second.
inline constexpr double kDefaultTicksPerSecond = 4800.0;

/// A position or scale at a time in ticks.
struct VectorKey {
    double time = 0.0;
    glm::vec3 value{0.0f};
};

/// A rotation at a time in ticks. glm::mat4_cast(value) is the rotation matrix in the engine's
/// row-vector order, as the file's pose means it.
struct RotationKey {
    double time = 0.0;
    glm::quat value{1.0f, 0.0f, 0.0f, 0.0f};
};

/// The keys of one frame. A frame's pose at a time is scale, then rotation, then translation:
/// S × R × T in the engine's order. Every channel has at least one key of each kind: where the
/// file gives none, the frame's own transformation stands in.
struct AnimationChannel {
    std::string frameName;
    /// Index of the frame in the hierarchy, or kNoFrame when the model has no such frame.
    int frame = kNoFrame;
    std::vector<VectorKey> positionKeys;
    std::vector<RotationKey> rotationKeys;
    std::vector<VectorKey> scaleKeys;
};

struct AnimationSet {
    std::string name;
    double ticksPerSecond = kDefaultTicksPerSecond;
    /// Time of the last key of any channel, in ticks.
    double duration = 0.0;
    std::vector<AnimationChannel> channels;

    /// The clip's length in seconds.
    double Period() const { return duration / ticksPerSecond; }
};

} // namespace Karst::DirectX::Animation
