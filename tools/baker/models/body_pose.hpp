#pragma once

#include "tools/baker/models/clip.hpp"

// A humanoid's pose in the few numbers an animator thinks in (how far each leg swings, how much
// each knee bends, how high each arm is raised), turned into joint turns of the biped skeleton
// whose bones are named "Bip01_...". Angles are in degrees.
namespace Baker::Models {

struct BodyPose {
    /// The hips' drop below their rest height (negative crouches).
    float hipLift = 0.0f;
    /// Forward bow of the upper body (negative leans back).
    float lean = 0.0f;
    /// Sideways tilt of the upper body, towards the character's left.
    float roll = 0.0f;
    /// Nod of the head (negative tips it back) and its tilt towards the character's left.
    float nod = 0.0f;
    float headTilt = 0.0f;
    /// Forward swing of each thigh and bend of each knee (the shin folds back).
    float rightThigh = 0.0f;
    float rightKnee = 0.0f;
    float leftThigh = 0.0f;
    float leftKnee = 0.0f;
    /// Forward swing of each upper arm (180 holds it straight up), its spread away from the body
    /// and the bend of its elbow (the forearm folds forward).
    float rightArm = 0.0f;
    float rightSpread = 0.0f;
    float rightElbow = 0.0f;
    float leftArm = 0.0f;
    float leftSpread = 0.0f;
    float leftElbow = 0.0f;
};

/// The joint turns of pose; the feet are kept roughly level with the ground.
Pose ToPose(const BodyPose& pose);

/// The same pose with right and left swapped (the other step of a run).
BodyPose Mirrored(const BodyPose& pose);

} // namespace Baker::Models
