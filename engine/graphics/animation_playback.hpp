#pragma once

#include "engine/graphics/animation_controller_record.hpp"

// How a character's clip state moves: choosing a clip cross-fades from the one playing over
// the new clip's extra time, and every draw advances the playing clip by the time step.
namespace Karst::DirectX::Animation {

/// Selects clip number (the model file's number-th animation set). False, and nothing changes,
/// without a controller, for a number out of range, or for the clip already playing.
bool ChangeAnimation(AnimationControllerRecord& record, int number);

/// Moves the playing clip on by step (nothing while not playing) and sets the cross-fade
/// weights. False, and nothing moves, without entries or once a clip that does not loop would
/// reach its play length plus its extra time.
bool AdvanceAnimation(AnimationControllerRecord& record, float step);

} // namespace Karst::DirectX::Animation
