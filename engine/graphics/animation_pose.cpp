/*
 * Samples each enabled track of a controller at the track's own time, gathers the results per
 * skeleton frame and writes one mixed matrix into each frame touched. ApplyPose drives this:
 * LoopedTicks turns seconds into ticks, SamplePose reads the three key lists separately, Mix
 * blends the poses and ToMatrix runs last. Blending separate parts instead of finished matrices
 * keeps the mixed rotation a rotation. Only local transformations are written, so combined
 * matrices must be updated afterwards.
 */
#include "engine/graphics/animation_pose.hpp"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace Karst::DirectX::Animation {
namespace {

/// The parts of one frame's local transformation.
struct FramePose {
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

/// The keys either side of ticks and how far between them it lies.
template <typename Key>
std::pair<const Key*, float> Bracket(const std::vector<Key>& keys, double ticks) {
    // Finds the first key later than ticks, which needs keys sorted by time. With keys at 0, 10
    // and 20, ticks 15 gives the key at 10 and 0.5.
    const auto after = std::upper_bound(keys.begin(), keys.end(), ticks,
                                        [](double time, const Key& key) { return time < key.time; });
    // Times outside the keys hold the nearest end key. The list must not be empty, which both
    // callers check first.
    if (after == keys.begin()) {
        return {&keys.front(), 0.0f};
    }
    if (after == keys.end()) {
        return {&keys.back(), 0.0f};
    }
    const Key& before = *(after - 1);
    const double span = after->time - before.time;
    return {&before, span > 0.0 ? static_cast<float>((ticks - before.time) / span) : 0.0f};
}

glm::vec3 SampleVector(const std::vector<VectorKey>& keys, double ticks, const glm::vec3& none) {
    if (keys.empty()) {
        return none;
    }
    const auto [before, t] = Bracket(keys, ticks);
    // At t = 0 the key may be the last one, so stepping to its neighbour could run past the end.
    const VectorKey* next = t > 0.0f ? before + 1 : before;
    return glm::mix(before->value, next->value, t);
}

glm::quat SampleRotation(const std::vector<RotationKey>& keys, double ticks) {
    if (keys.empty()) {
        return {1.0f, 0.0f, 0.0f, 0.0f};
    }
    const auto [before, t] = Bracket(keys, ticks);
    const RotationKey* next = t > 0.0f ? before + 1 : before;
    return glm::slerp(before->value, next->value, t);
}

FramePose SamplePose(const AnimationChannel& channel, double ticks) {
    return {SampleVector(channel.positionKeys, ticks, glm::vec3(0.0f)), SampleRotation(channel.rotationKeys, ticks),
            SampleVector(channel.scaleKeys, ticks, glm::vec3(1.0f))};
}

/// Scale, then rotation, then translation: in the engine's order S × R × T.
glm::mat4 ToMatrix(const FramePose& pose) {
    return glm::translate(glm::mat4(1.0f), pose.translation) * glm::mat4_cast(pose.rotation) *
           glm::scale(glm::mat4(1.0f), pose.scale);
}

double LoopedTicks(const AnimationSet& clip, double seconds) {
    const double ticks = seconds * clip.ticksPerSecond;
    if (clip.duration <= 0.0) {
        return 0.0;
    }
    // At 4800 ticks per second and a duration of 2400, 0.75 s is 3600 ticks and loops to 1200.
    // fmod keeps the sign, so -600 is lifted to 1800.
    const double looped = std::fmod(ticks, clip.duration);
    return looped < 0.0 ? looped + clip.duration : looped;
}

/// Poses of the frames one track moves, with the track's weight.
struct WeightedPose {
    FramePose pose;
    float weight = 0.0f;
};

FramePose Mix(const std::vector<WeightedPose>& poses) {
    float total = 0.0f;
    for (const WeightedPose& entry : poses) {
        total += entry.weight;
    }
    if (poses.size() == 1 || total <= 0.0f) {
        return poses.front().pose;
    }
    // Translation and scale are sums of shares and so start at zero, while the rotation starts at
    // the first pose.
    FramePose mixed{glm::vec3(0.0f), poses.front().pose.rotation, glm::vec3(0.0f)};
    float mixedWeight = 0.0f;
    for (const WeightedPose& entry : poses) {
        const float share = entry.weight / total;
        mixed.translation += entry.pose.translation * share;
        mixed.scale += entry.pose.scale * share;
        mixedWeight += share;
        if (mixedWeight > 0.0f && &entry != &poses.front()) {
            // Each step turns by the newcomer's part of the weight so far. Weights 1, 1 and 2 give
            // shares 0.25, 0.25 and 0.5, so the second and third poses both turn it by 0.5.
            mixed.rotation = glm::slerp(mixed.rotation, entry.pose.rotation, share / mixedWeight);
        }
    }
    return mixed;
}

} // namespace

glm::mat4 SampleChannel(const AnimationChannel& channel, double ticks) { return ToMatrix(SamplePose(channel, ticks)); }

void ApplyPose(const Controller& controller, Hierarchy& hierarchy) {
    // Poses are gathered from all tracks before any are mixed, because Mix needs the total weight
    // per frame. A frame moved by one track alone therefore gets its full pose, however small the
    // weight.
    std::map<int, std::vector<WeightedPose>> posesByFrame;
    for (int track = 0; track < Controller::kTrackCount; ++track) {
        const TrackDescription& description = controller.GetTrackDesc(track);
        const AnimationSet* clip = controller.GetAnimationSet(description.setIndex);
        if (!description.enabled || description.weight <= 0.0f || clip == nullptr) {
            continue;
        }
        const double ticks = LoopedTicks(*clip, description.position);
        for (const AnimationChannel& channel : clip->channels) {
            if (channel.frame != kNoFrame && channel.frame < static_cast<int>(hierarchy.frames.size())) {
                posesByFrame[channel.frame].push_back({SamplePose(channel, ticks), description.weight});
            }
        }
    }
    for (const auto& [frame, poses] : posesByFrame) {
        hierarchy.frames[static_cast<std::size_t>(frame)].transformation = ToMatrix(Mix(poses));
    }
}

} // namespace Karst::DirectX::Animation
