/*
 * Checks how a pendulum and an object near it turn into a bike when the player steps to the level
 * behind, which partner is taken, and how used objects wait and come back. Tests place rows in
 * tenths of a unit, settle the stage, then step the player back. Items are read straight after the
 * step, while the objects' own states are mostly read one frame later.
 */
#include "silhouette_object_stage.hpp"

#include <array>

namespace {

/// Both objects used by a bike, or a pendulum and its partner, wait this many stage updates.
constexpr int kRespawnWait = 300;

TEST_F(ObjectStage, TwoPendulumsLessThanFifteenApartMakeOneBikeCentredBetweenThemWhenThePlayerStepsBehind) {
    PlaceRow("Pendulum", 0, 0.0f, 200.0f);
    // 149 tenths are 14.9 units, just under the limit of 15.
    PlaceRow("Pendulum", 0, 149.0f, 200.0f);
    ASSERT_TRUE(CreateObjectsAndSettle());

    ASSERT_TRUE(StepBehind());
    ASSERT_EQ(Items().size(), 1u);
    const CSilhouetteItemBase& bike = *Items().front();
    EXPECT_EQ(bike.parameter.itemKind, kItemBike);
    EXPECT_FLOAT_EQ(bike.parameter.size, 6.0f);
    // Midway between the balls: (0 + 14.9) / 2 = 7.45.
    EXPECT_NEAR(bike.parameter.position.x, 7.45f, 1e-4f);
    // The pendulums are on level 0; the bike appears one level behind them, where the player has
    // stepped.
    EXPECT_EQ(bike.parameter.depthLevel, 1);

    Frame();
    for (std::size_t index : {0u, 1u}) {
        const CPendulum& pendulum = PendulumAt(index);
        EXPECT_EQ(pendulum.parameter.stateIndex, SilhouetteObjectState::kWaitRespawn) << "pendulum " << index;
        EXPECT_EQ(pendulum.body.GetBody(), nullptr) << "pendulum " << index;
        EXPECT_FALSE(IsDrawn(pendulum)) << "pendulum " << index;
    }
    // Either pendulum could have made a bike with the other, so the count is checked again later
    // to show that no second one follows.
    RunFrames(30);
    EXPECT_EQ(Items().size(), 1u);
}

TEST_F(ObjectStage, TwoPendulumsFifteenApartMakeNothingAndBothFreezeAsSilhouettes) {
    PlaceRow("Pendulum", 0, 0.0f, 200.0f);
    // Exactly 15 apart: the limit itself is out of reach.
    PlaceRow("Pendulum", 0, 150.0f, 200.0f);
    ASSERT_TRUE(CreateObjectsAndSettle());

    ASSERT_TRUE(StepBehind());
    Frame();
    EXPECT_TRUE(Items().empty());
    for (std::size_t index : {0u, 1u}) {
        const CPendulum& pendulum = PendulumAt(index);
        EXPECT_EQ(pendulum.parameter.stateIndex, SilhouetteObjectState::kFront) << "pendulum " << index;
        EXPECT_EQ(pendulum.parameter.drawMode, static_cast<std::int32_t>(DepthMode::Front));
        // A static body stops the ball from swinging while it stands in front of the player.
        EXPECT_EQ(BodyTypeOf(pendulum.body), b2_staticBody) << "pendulum " << index;
        EXPECT_EQ(FilterEntryOf(pendulum.body), 3) << "pendulum " << index;
        EXPECT_TRUE(IsDrawn(pendulum)) << "pendulum " << index;
    }
}

TEST_F(ObjectStage, PendulumWithAStaticFlaskInReachMakesABikeAndSendsTheFlaskToItsWaitInsteadOfAFlask) {
    PlaceRow("Pendulum", 0, 0.0f, 200.0f);
    // The flask's centre at (10, 17.4): about 10.3 from the ball.
    PlaceRow("StaticFlask", 0, 100.0f, 140.0f);
    ASSERT_TRUE(CreateObjectsAndSettle());

    ASSERT_TRUE(StepBehind());
    Frame();
    // A flask left on its own makes a flask item when the player steps behind it. One item, of the
    // bike kind, shows that the pendulum took the flask instead.
    ASSERT_EQ(Items().size(), 1u);
    EXPECT_EQ(Items().front()->parameter.itemKind, kItemBike);
    const CStaticFlask& flask = FlaskAt(1);
    EXPECT_EQ(flask.parameter.stateIndex, SilhouetteObjectState::kWaitRespawn);
    EXPECT_EQ(flask.body.GetBody(), nullptr);
    EXPECT_FALSE(IsDrawn(flask));
    EXPECT_EQ(PendulumAt(0).parameter.stateIndex, SilhouetteObjectState::kWaitRespawn);
}

TEST_F(ObjectStage, PendulumMakesItsBikeWithTheNearestObjectAndAnObjectGoesIntoOneBikeOnly) {
    // The first pendulum pairs with the nearer one on its left. The one on its right is within
    // reach of the first too, but that one is used: it freezes alone.
    PlaceRow("Pendulum", 0, 0.0f, 200.0f);
    // The balls are at 0, 14 and -13. The nearest partner is last in the list, so distance and not
    // list order has to decide.
    PlaceRow("Pendulum", 0, 140.0f, 200.0f);
    PlaceRow("Pendulum", 0, -130.0f, 200.0f);
    ASSERT_TRUE(CreateObjectsAndSettle());

    ASSERT_TRUE(StepBehind());
    ASSERT_EQ(Items().size(), 1u);
    // Midway between 0 and -13; a result of 7 would mean the pendulum on the right was chosen.
    EXPECT_NEAR(Items().front()->parameter.position.x, -6.5f, 1e-4f);
    Frame();
    EXPECT_EQ(Items().size(), 1u);
    EXPECT_EQ(PendulumAt(0).parameter.stateIndex, SilhouetteObjectState::kWaitRespawn);
    EXPECT_EQ(PendulumAt(1).parameter.stateIndex, SilhouetteObjectState::kFront);
    EXPECT_EQ(PendulumAt(2).parameter.stateIndex, SilhouetteObjectState::kWaitRespawn);
}

TEST_F(ObjectStage, PendulumDoesNotPairWithAnObjectWaitingToRespawn) {
    // The flask, one level in front, makes its flask when the player leaves its level and is
    // out of play when the player then steps behind the pendulum beside it.
    PlaceRow("StaticFlask", 0, 100.0f, 140.0f);
    PlaceRow("Pendulum", 1, 0.0f, 200.0f);
    ASSERT_TRUE(CreateObjectsAndSettle());
    // The player leaves level 0 for level 1, which uses up the flask while the pendulum is still
    // on the player's level.
    ASSERT_TRUE(StepBehind());
    Frame();
    ASSERT_EQ(FlaskAt(0).parameter.stateIndex, SilhouetteObjectState::kWaitRespawn);
    ASSERT_EQ(ItemsOfKind(kItemFlask), 1);

    // Now the pendulum's level is left too. The flask's place is at the same distance, about 10.3,
    // that made a bike two tests above, so its wait is what rules it out.
    ASSERT_TRUE(StepBehind());
    Frame();
    EXPECT_EQ(PendulumAt(1).parameter.stateIndex, SilhouetteObjectState::kFront);
    // Counted by kind, since the flask item made earlier may still be in the list.
    EXPECT_EQ(ItemsOfKind(kItemBike), 0);
}

struct PendulumRespawnCase {
    const char* name;
    /// Whether the player steps back to the pendulums' level during their wait.
    bool playerReturns;
    // Expected once the wait is over, like the two fields below it.
    std::int32_t state;
    int filterEntry;
    b2BodyType ballType;
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const PendulumRespawnCase& respawn, std::ostream* out) {
    *out << respawn.name;
}

// ObjectStage is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would add a second testing::Test base.
class PendulumRespawn : public ObjectStage, public testing::WithParamInterface<PendulumRespawnCase> {};

TEST_P(PendulumRespawn, BothComeBackAtTheirPlacesThreeHundredUpdatesAfterTheirWaitBeganInTheStateOfThatMoment) {
    const PendulumRespawnCase& respawn = GetParam();
    PlaceRow("Pendulum", 0, 0.0f, 200.0f);
    PlaceRow("Pendulum", 0, 100.0f, 200.0f);
    ASSERT_TRUE(CreateObjectsAndSettle());
    ASSERT_TRUE(StepBehind());

    // -1 means not seen yet, so the first update of each change is kept and later ones do not
    // overwrite it.
    std::array<int, 2> waitBegan{-1, -1};
    std::array<int, 2> cameBack{-1, -1};
    const auto watch = [&] {
        for (std::size_t index : {0u, 1u}) {
            const bool waiting = PendulumAt(index).IsWaitingToRespawn();
            if (waiting && waitBegan[index] < 0) {
                waitBegan[index] = stageUpdates;
            }
            if (!waiting && waitBegan[index] >= 0 && cameBack[index] < 0) {
                cameBack[index] = stageUpdates;
            }
        }
    };
    // The wait may have begun during StepBehind. Without this call its start could be noted a
    // frame late and the measured wait come out too short.
    watch();
    // Gives up after 600 frames, twice the wait, so a pendulum that stays away fails the assertion
    // below instead of hanging the test.
    for (int frame = 0; frame < 2 * kRespawnWait && (cameBack[0] < 0 || cameBack[1] < 0); ++frame) {
        // Frame 100 is well inside the wait of 300, so the player's level changes between its
        // start and its end, and the result shows which of the two counts.
        if (respawn.playerReturns && frame == 100) {
            ASSERT_TRUE(StepForward());
        }
        Frame();
        watch();
    }

    for (std::size_t index : {0u, 1u}) {
        const CPendulum& pendulum = PendulumAt(index);
        ASSERT_GE(cameBack[index], 0) << "pendulum " << index;
        // Measured for each pendulum from its own start, as the two need not begin to wait in the
        // same update.
        EXPECT_EQ(cameBack[index] - waitBegan[index], kRespawnWait) << "pendulum " << index;
        EXPECT_EQ(pendulum.parameter.stateIndex, respawn.state) << "pendulum " << index;
        EXPECT_EQ(FilterEntryOf(pendulum.body), respawn.filterEntry) << "pendulum " << index;
        EXPECT_EQ(BodyTypeOf(pendulum.body), respawn.ballType) << "pendulum " << index;
        EXPECT_TRUE(IsDrawn(pendulum)) << "pendulum " << index;
        EXPECT_EQ(pendulum.parameter.usedFlag, 0) << "pendulum " << index;
        // The rows are at 0 and 100 tenths, so pendulum 0 returns to x 0 and pendulum 1 to x 10.
        EXPECT_NEAR(BallPosition(pendulum).x, 10.0f * static_cast<float>(index), 1e-3f) << "pendulum " << index;
    }
    // Back on its rope, the ball hangs where it was placed.
    RunFrames(10);
    for (std::size_t index : {0u, 1u}) {
        EXPECT_NEAR(RopeLength(PendulumAt(index)), 40.0f, 0.05f) << "pendulum " << index;
    }
}

// The same wait ends differently: with the player still behind, the balls return frozen in front;
// with the player back on their level, they return swinging and in the filter entry of that level.
INSTANTIATE_TEST_SUITE_P(
    PlayersLevel, PendulumRespawn,
    testing::Values(
        PendulumRespawnCase{"PlayerStaysBehind", false, SilhouetteObjectState::kFront, 3, b2_staticBody},
        PendulumRespawnCase{"PlayerReturns", true, SilhouetteObjectState::kActive, 4, b2_dynamicBody}),
    [](const testing::TestParamInfo<PendulumRespawnCase>& caseInfo) { return caseInfo.param.name; });

} // namespace
