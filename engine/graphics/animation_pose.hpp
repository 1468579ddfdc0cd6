#pragma once

#include "engine/graphics/animation_controller.hpp"
#include "engine/graphics/animation_hierarchy.hpp"

// Turns a character's clip state into the pose of its model: each track's clip is sampled at
// the track's time (positions and scales linearly, rotations by spherical interpolation) and
// the tracks are mixed by their weights into the frames' transformations.
namespace Karst::DirectX::Animation {

/// Writes the mixed pose of the controller's enabled tracks into the frames their clips move;
/// frames no clip moves keep the transformation they have.
void ApplyPose(const Controller& controller, Hierarchy& hierarchy);

/// One channel's transformation (engine layout) at a time in ticks; clips loop over their duration.
glm::mat4 SampleChannel(const AnimationChannel& channel, double ticks);

} // namespace Karst::DirectX::Animation
