/*
 * Exercises clip playback and posing on small clips built in memory, without a model file.
 * ChangeAnimation puts the chosen clip on the playing track and the old one on the fading track,
 * AdvanceAnimation moves time on and shifts weight between the two, and ApplyPose writes the mixed
 * result into the frames of a hierarchy. RecordOf builds the entries up front because the later
 * calls take speed and timing from them. The pose tests skip the record's logic and set the
 * controller's tracks directly.
 */
#include "engine/graphics/animation_playback.hpp"
#include "engine/graphics/animation_pose.hpp"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace Karst::DirectX::Animation;

// Track numbers in the controller: the chosen clip plays on 0 while the clip it replaces fades out
// on 1.
constexpr int kPlaying = 0;
constexpr int kFading = 1;

/// A clip of one channel moving frame 0 from x = 0 to x = 10 over one second (100 ticks).
AnimationSet SlideClip(float reach = 10.0f) {
    AnimationSet clip;
    clip.ticksPerSecond = 100.0;
    clip.duration = 100.0;
    AnimationChannel channel;
    channel.frame = 0;
    // With linear keys over one second, x is the reach times the track position in seconds: reach
    // 8 at 0.5 s gives 4.
    channel.positionKeys = {{0.0, glm::vec3(0.0f)}, {100.0, glm::vec3(reach, 0.0f, 0.0f)}};
    clip.channels.push_back(channel);
    return clip;
}

/// A character's clip state over clips of the given reaches, entries built and untuned.
AnimationControllerRecord RecordOf(std::vector<float> reaches) {
    auto clips = std::make_shared<std::vector<AnimationSet>>();
    for (const float reach : reaches) {
        clips->push_back(SlideClip(reach));
    }
    AnimationControllerRecord record;
    // The controller must be in place before BuildEntries, which returns false for a record
    // without one.
    record.controller = std::make_unique<Controller>(clips);
    EXPECT_TRUE(BuildEntries(record));
    return record;
}

struct ChangeCase {
    int number;
    bool changes;
};

class ClipChoice : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ClipChoice, OnlyAnotherClipInRangeIsChosen) {
    // Three clips make 0 to 2 the valid numbers, and a new record starts on 0, so a refused change
    // must leave currentIndex at 0.
    AnimationControllerRecord record = RecordOf({1, 2, 3});
    EXPECT_EQ(ChangeAnimation(record, GetParam().number), GetParam().changes);
    EXPECT_EQ(record.currentIndex, GetParam().changes ? GetParam().number : 0);
}

INSTANTIATE_TEST_SUITE_P(AnimationPlayback, ClipChoice,
                         ::testing::Values(ChangeCase{0, false}, // already playing: not restarted
                                           ChangeCase{1, true}, ChangeCase{2, true}, ChangeCase{3, false},
                                           ChangeCase{-1, false}));

TEST(AnimationPlayback, ChangingClipPutsTheOldOneOnTheFadingTrack) {
    AnimationControllerRecord record = RecordOf({1, 2, 3});
    record.entries[2].speed = 1.5f;
    ASSERT_TRUE(ChangeAnimation(record, 2));
    const Controller& controller = *record.controller;
    EXPECT_EQ(controller.GetTrackDesc(kPlaying).setIndex, 2);
    EXPECT_FLOAT_EQ(controller.GetTrackDesc(kPlaying).speed, 1.5f);
    EXPECT_EQ(controller.GetTrackDesc(kFading).setIndex, 0);
    EXPECT_TRUE(controller.GetTrackDesc(kFading).enabled);
    // The fade is measured from the moment of the change, so the chosen entry's elapsed time has
    // to restart at zero.
    EXPECT_EQ(record.entries[2].elapsed, 0.0f);
}

TEST(AnimationPlayback, TheNewClipFadesInOverItsExtraTime) {
    AnimationControllerRecord record = RecordOf({1, 2});
    record.entries[1].extraTime = 0.1f;
    ASSERT_TRUE(ChangeAnimation(record, 1));
    const Controller& controller = *record.controller;
    // The weight is elapsed time over the new clip's extra time: 0.04 / 0.1 = 0.4, then 0.08 / 0.1
    // = 0.8. The old clip keeps the remainder, so the two weights add up to 1.
    const float expected[] = {0.4f, 0.8f};
    for (const float weight : expected) {
        ASSERT_TRUE(AdvanceAnimation(record, 0.04f));
        EXPECT_NEAR(controller.GetTrackDesc(kPlaying).weight, weight, 1e-5);
        EXPECT_NEAR(controller.GetTrackDesc(kFading).weight, 1.0f - weight, 1e-5);
        EXPECT_TRUE(controller.GetTrackDesc(kFading).enabled);
    }
    ASSERT_TRUE(AdvanceAnimation(record, 0.04f)); // elapsed 0.12: the fade is over
    EXPECT_FLOAT_EQ(controller.GetTrackDesc(kPlaying).weight, 1.0f);
    EXPECT_FALSE(controller.GetTrackDesc(kFading).enabled);
}

TEST(AnimationPlayback, AClipThatDoesNotLoopStopsBeforeItsLengthPlusExtraTime) {
    AnimationControllerRecord record = RecordOf({1});
    record.loop = false;
    record.entries[0].elapsed = 0.0f;
    record.entries[0].playLength = 0.2f;
    record.entries[0].extraTime = 0.1f;
    // The step is tested before it is taken: 0 + 0.1 and 0.1 + 0.1 stay below the limit of 0.3, so
    // both steps run and elapsed reaches 0.2. The third would reach the limit, so it is refused
    // and neither elapsed nor the controller's time changes.
    EXPECT_TRUE(AdvanceAnimation(record, 0.1f));
    EXPECT_TRUE(AdvanceAnimation(record, 0.1f));
    const double time = record.controller->Time();
    EXPECT_FALSE(AdvanceAnimation(record, 0.1f)) << "0.2 + 0.1 reaches 0.2 + 0.1";
    EXPECT_EQ(record.controller->Time(), time) << "the pose holds";
    EXPECT_FLOAT_EQ(record.entries[0].elapsed, 0.2f);
}

TEST(AnimationPlayback, APausedClipDoesNotMove) {
    AnimationControllerRecord record = RecordOf({1});
    record.playing = false;
    const float elapsed = record.entries[0].elapsed;
    // A pause still returns true; false is the answer for a clip that has ended or a record with
    // nothing to play.
    EXPECT_TRUE(AdvanceAnimation(record, 0.5f));
    EXPECT_EQ(record.entries[0].elapsed, elapsed);
    EXPECT_EQ(record.controller->Time(), 0.0);
}

TEST(AnimationPlayback, NoControllerMeansNothingToPlay) {
    AnimationControllerRecord record;
    EXPECT_FALSE(BuildEntries(record));
    EXPECT_FALSE(ChangeAnimation(record, 0));
    EXPECT_FALSE(AdvanceAnimation(record, 0.1f));
}

TEST(AnimationPose, PositionKeysAreInterpolatedAtTheTracksTime) {
    AnimationControllerRecord record = RecordOf({10});
    Hierarchy hierarchy("test.x");
    // The clips' channel targets frame 0 by index, so the hierarchy needs at least one frame to
    // receive the pose.
    hierarchy.frames.resize(1);
    record.controller->SetTrackPosition(kPlaying, 0.25); // 25 of 100 ticks
    ApplyPose(*record.controller, hierarchy);
    EXPECT_NEAR(hierarchy.frames[0].transformation[3].x, 2.5f, 1e-5);
    record.controller->SetTrackPosition(kPlaying, 1.25); // loops round to 25 ticks again
    ApplyPose(*record.controller, hierarchy);
    EXPECT_NEAR(hierarchy.frames[0].transformation[3].x, 2.5f, 1e-4);
}

TEST(AnimationPose, RotationKeysTurnBySphericalInterpolation) {
    AnimationChannel channel;
    channel.rotationKeys = {{0.0, glm::quat(1, 0, 0, 0)},
                            {100.0, glm::angleAxis(3.14159265f / 2, glm::vec3(0, 1, 0))}};
    const glm::mat4 halfway = SampleChannel(channel, 50.0);
    // The keys are a quarter turn apart and tick 50 is midway, so the point turns by 45°.
    const glm::vec3 turned = glm::vec3(halfway * glm::vec4(1, 0, 0, 1));
    // An eighth of a turn about y: x goes to (cos 45°, 0, -sin 45°).
    EXPECT_NEAR(turned.x, std::sqrt(0.5f), 1e-5);
    EXPECT_NEAR(turned.z, -std::sqrt(0.5f), 1e-5);
}

TEST(AnimationPose, TwoTracksAreMixedByTheirWeights) {
    AnimationControllerRecord record = RecordOf({0, 8});
    Hierarchy hierarchy("test.x");
    hierarchy.frames.resize(1);
    Controller& controller = *record.controller;
    controller.SetTrackAnimationSet(kPlaying, 1);
    controller.SetTrackPosition(kPlaying, 0.5);
    controller.SetTrackWeight(kPlaying, 0.25f);
    controller.SetTrackAnimationSet(kFading, 0);
    // The second track starts disabled, so it must be enabled to take part in the mix.
    controller.SetTrackEnable(kFading, true);
    controller.SetTrackWeight(kFading, 0.75f);
    ApplyPose(controller, hierarchy);
    // Track 0 halfway (x = 4) a quarter, track 1 (x = 0) three quarters.
    EXPECT_NEAR(hierarchy.frames[0].transformation[3].x, 1.0f, 1e-4);
}

TEST(AnimationPose, FramesNoClipMovesKeepTheirOwnTransformation) {
    AnimationControllerRecord record = RecordOf({10});
    Hierarchy hierarchy("test.x");
    hierarchy.frames.resize(2);
    // The clip has a channel for frame 0 alone; frame 1 gets a recognisable translation to show
    // that ApplyPose does not reset it.
    hierarchy.frames[1].transformation[3] = glm::vec4(1, 2, 3, 1);
    ApplyPose(*record.controller, hierarchy);
    EXPECT_EQ(hierarchy.frames[1].transformation[3], glm::vec4(1, 2, 3, 1));
}

} // namespace
