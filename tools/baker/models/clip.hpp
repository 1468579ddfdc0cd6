#pragma once

#include <glm/vec3.hpp>
#include <map>
#include <string>
#include <vector>

// One motion of a character (a run, a faint, a pop-up) as key poses over one cycle. A clip's
// shape is authored over phase 0 to 1; how long it takes in the game, and how long the
// cross-fade into it lasts, are the tuning table's business.
namespace Baker::Models {

/// How one joint differs from its rest pose.
struct JointPose {
    /// Turns about the joint's x, y and z axes in degrees, applied in that order. Seen from the
    /// front of a character facing -z: +x swings a hanging limb forward, +z swings it towards +x
    /// (the character's left), +y turns towards its left.
    glm::vec3 turnDegrees{0.0f};
    /// Added to the joint's rest offset.
    glm::vec3 shift{0.0f};
};

/// Joints by name; a joint not named keeps its rest pose.
using Pose = std::map<std::string, JointPose>;

struct PoseKey {
    /// 0 to 1 over the clip.
    float phase = 0.0f;
    Pose pose;
};

struct Clip {
    std::string name;
    /// In phase order, the first at 0 and the last at 1. A clip the game loops ends on its first pose.
    std::vector<PoseKey> keys;
    /// Whether the states that choose this clip loop it.
    bool loops = true;
    /// The clip's length in the game's animation time (tuning column 1).
    float playLength = 1.0f;
    /// The cross-fade time from the clip before (tuning column 2).
    float extraTime = 0.1f;
};

/// A clip from its key poses: phases spread evenly from 0 to 1, and for a looping clip the
/// first pose repeated at the end so the cycle closes without a jump.
Clip MakeClip(const std::string& name, bool loops, const std::vector<Pose>& poses, float playLength,
              float extraTime);

} // namespace Baker::Models
