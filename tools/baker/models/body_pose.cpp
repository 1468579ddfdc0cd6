#include "tools/baker/models/body_pose.hpp"

namespace Baker::Models {
namespace {
// How much of the shin's slope the foot undoes: a little toe-down reads as a step.
constexpr float kFootLevelling = 0.8f;

JointPose Turn(float x, float y, float z) {
    return {{x, y, z}, {0.0f, 0.0f, 0.0f}};
}
} // namespace

Pose ToPose(const BodyPose& p) {
    Pose pose;
    pose["Bip01_Pelvis"] = {{0.0f, 0.0f, 0.0f}, {0.0f, p.hipLift, 0.0f}};
    pose["Bip01_Spine"] = Turn(p.lean, 0.0f, p.roll);
    pose["Bip01_Head"] = Turn(p.nod, 0.0f, p.headTilt);
    // A leg swings forward (towards -z) with +x; the knee folds the shin back with -x. The right
    // side lies towards -x, so spreading it out is a turn by -z.
    pose["Bip01_R_Thigh"] = Turn(p.rightThigh, 0.0f, 0.0f);
    pose["Bip01_R_Calf"] = Turn(-p.rightKnee, 0.0f, 0.0f);
    pose["Bip01_R_Foot"] = Turn(-kFootLevelling * (p.rightThigh - p.rightKnee), 0.0f, 0.0f);
    pose["Bip01_L_Thigh"] = Turn(p.leftThigh, 0.0f, 0.0f);
    pose["Bip01_L_Calf"] = Turn(-p.leftKnee, 0.0f, 0.0f);
    pose["Bip01_L_Foot"] = Turn(-kFootLevelling * (p.leftThigh - p.leftKnee), 0.0f, 0.0f);
    // The spread turns about the body's z before the swing, so a raised arm stays spread.
    pose["Bip01_R_UpperArm"] = Turn(p.rightArm, 0.0f, -p.rightSpread);
    pose["Bip01_R_Forearm"] = Turn(p.rightElbow, 0.0f, 0.0f);
    pose["Bip01_L_UpperArm"] = Turn(p.leftArm, 0.0f, p.leftSpread);
    pose["Bip01_L_Forearm"] = Turn(p.leftElbow, 0.0f, 0.0f);
    return pose;
}

BodyPose Mirrored(const BodyPose& p) {
    BodyPose mirrored = p;
    mirrored.roll = -p.roll;
    mirrored.headTilt = -p.headTilt;
    mirrored.rightThigh = p.leftThigh;
    mirrored.rightKnee = p.leftKnee;
    mirrored.leftThigh = p.rightThigh;
    mirrored.leftKnee = p.rightKnee;
    mirrored.rightArm = p.leftArm;
    mirrored.rightSpread = p.leftSpread;
    mirrored.rightElbow = p.leftElbow;
    mirrored.leftArm = p.rightArm;
    mirrored.leftSpread = p.rightSpread;
    mirrored.leftElbow = p.rightElbow;
    return mirrored;
}

} // namespace Baker::Models
