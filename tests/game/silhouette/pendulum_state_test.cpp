#include "silhouette_object_stage.hpp"

#include <cmath>

namespace {

/// A pendulum placed at row (0, 200): its ball hangs at (0, 20) from the fixed point (0, 60).
constexpr glm::vec2 kHangingPlace{0.0f, 20.0f};
constexpr float kRopeAtRest = 40.0f;
/// Started 15 to one side of the vertical, 40 below the fixed point.
const float kSwingingRope = std::hypot(15.0f, 40.0f);

TEST_F(ObjectStage, PendulumPlacedWithRowZZeroHangsStraightDownAndStaysStill) {
    PlaceRow("Pendulum", 0, 0.0f, 200.0f, 0.0f);
    ASSERT_TRUE(CreateObjectsAndSettle());
    RunFrames(60);

    const CPendulum& pendulum = PendulumAt(0);
    EXPECT_EQ(pendulum.parameter.stateIndex, SilhouetteObjectState::kActive);
    EXPECT_NEAR(BallPosition(pendulum).x, kHangingPlace.x, 1e-4f);
    EXPECT_NEAR(BallPosition(pendulum).y, kHangingPlace.y, 1e-2f);
    EXPECT_NEAR(glm::length(BallVelocity(pendulum)), 0.0f, 1e-2f);
    EXPECT_NEAR(RopeLength(pendulum), kRopeAtRest, 1e-2f);
    EXPECT_NEAR(pendulum.drawable.rotation.x, 0.0f, 1e-4f);
}

struct SwingCase {
    const char* name;
    float rowZ;
    /// Which side of the fixed point the ball starts on.
    float startSide;
};

void PrintTo(const SwingCase& swingCase, std::ostream* out) {
    *out << swingCase.name;
}

class PendulumSwing : public ObjectStage, public testing::WithParamInterface<SwingCase> {};

TEST_P(PendulumSwing, StartsToTheSideOfItsRowZSignAndSwingsAcrossOnARopeOfFixedLength) {
    const SwingCase& swing = GetParam();
    PlaceRow("Pendulum", 0, 0.0f, 200.0f, swing.rowZ);
    stage.storage->CreateSilhouetteObjects();
    const CPendulum& pendulum = PendulumAt(0);
    EXPECT_FLOAT_EQ(BallPosition(pendulum).x, 15.0f * swing.startSide);
    EXPECT_FLOAT_EQ(BallPosition(pendulum).y, kHangingPlace.y);

    // The swing lasts about 13 seconds; in 8 it reaches the far side.
    float farthestAcross = 0.0f;
    for (int frame = 0; frame < 240; ++frame) {
        Frame();
        const glm::vec2 rope = BallPosition(pendulum) - glm::vec2(0.0f, 60.0f);
        ASSERT_NEAR(RopeLength(pendulum), kSwingingRope, 0.05f) << "frame " << frame;
        // The picture turns with the rope, from the downward vertical, positive to the right.
        ASSERT_NEAR(pendulum.drawable.rotation.x, std::atan2(rope.x, -rope.y), 1e-3f) << "frame " << frame;
        farthestAcross = std::max(farthestAcross, -rope.x * swing.startSide);
    }
    EXPECT_GT(farthestAcross, 10.0f);
}

INSTANTIATE_TEST_SUITE_P(RowZ, PendulumSwing,
                         testing::Values(SwingCase{"NegativeStartsRight", -5.0f, 1.0f},
                                         SwingCase{"PositiveStartsLeft", 3.0f, -1.0f}),
                         [](const testing::TestParamInfo<SwingCase>& caseInfo) { return caseInfo.param.name; });

TEST_F(ObjectStage, PendulumAloneFreezesInFrontOfThePlayerAndSwingsOnFromThereWhenThePlayerComesBack) {
    PlaceRow("Pendulum", 0, 0.0f, 200.0f, -5.0f);
    ASSERT_TRUE(CreateObjectsAndSettle());
    const CPendulum& pendulum = PendulumAt(0);
    const glm::vec2 velocityBefore = BallVelocity(pendulum);
    ASSERT_GT(glm::length(velocityBefore), 1.0f);

    ASSERT_TRUE(StepBehind());
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(pendulum.parameter.stateIndex, SilhouetteObjectState::kFront);
    EXPECT_EQ(pendulum.parameter.drawMode, static_cast<std::int32_t>(DepthMode::Front));
    EXPECT_EQ(BodyTypeOf(pendulum.body), b2_staticBody);
    EXPECT_EQ(FilterEntryOf(pendulum.body), 3);
    // Pulled along with the player's step, it is drawn just in front of the player.
    EXPECT_FLOAT_EQ(pendulum.parameter.position.z, 0.9f);
    EXPECT_FLOAT_EQ(pendulum.drawable.Position().z, 0.9f);
    const glm::vec2 frozenAt = BallPosition(pendulum);
    RunFrames(45);
    EXPECT_EQ(BallPosition(pendulum), frozenAt);

    ASSERT_TRUE(StepForward());
    EXPECT_EQ(pendulum.parameter.stateIndex, SilhouetteObjectState::kActive);
    EXPECT_EQ(BodyTypeOf(pendulum.body), b2_dynamicBody);
    EXPECT_EQ(FilterEntryOf(pendulum.body), 4);
    EXPECT_EQ(BallPosition(pendulum), frozenAt);
    // The velocity it froze with, which is the one it had before the switch but for the one
    // physics step of the frame it froze in.
    EXPECT_NEAR(BallVelocity(pendulum).x, velocityBefore.x, 0.5f);
    EXPECT_NEAR(BallVelocity(pendulum).y, velocityBefore.y, 0.5f);
    EXPECT_NEAR(RopeLength(pendulum), kSwingingRope, 0.05f);

    Frame();
    const glm::vec2 moved = BallPosition(pendulum) - frozenAt;
    EXPECT_GT(glm::dot(moved, velocityBefore), 0.0f);
    EXPECT_NEAR(RopeLength(pendulum), kSwingingRope, 0.05f);
}

class PendulumFilter : public ObjectStage, public testing::WithParamInterface<FilterCase> {};

TEST_P(PendulumFilter, SettlesInTheStateAndFilterOfItsPlaceRelativeToThePlayer) {
    const FilterCase& filter = GetParam();
    PlaceRow("Pendulum", filter.level, 0.0f, 200.0f, -5.0f);
    ASSERT_TRUE(CreateObjectsAndSettle());

    const CPendulum& pendulum = PendulumAt(0);
    EXPECT_EQ(pendulum.parameter.stateIndex, filter.state);
    EXPECT_EQ(FilterEntryOf(pendulum.body), filter.filterEntry);
    EXPECT_EQ(BodyTypeOf(pendulum.body), b2_dynamicBody);
    EXPECT_TRUE(IsDrawn(pendulum));
}

// A pendulum behind the player uses its own entry however far behind it hangs, so pendulums
// behind the player swing among themselves only.
INSTANTIATE_TEST_SUITE_P(Levels, PendulumFilter,
                         testing::Values(FilterCase{"PlayersLevel", 0, SilhouetteObjectState::kActive, 4},
                                         FilterCase{"OneBehind", 1, SilhouetteObjectState::kBack, 10},
                                         FilterCase{"FiveBehind", 5, SilhouetteObjectState::kBack, 10}),
                         [](const testing::TestParamInfo<FilterCase>& caseInfo) { return caseInfo.param.name; });

} // namespace
