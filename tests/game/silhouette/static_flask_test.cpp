/*
 * Follows one static flask object from its placement row through being used up and coming back.
 * Each test places a row, has the object created and the player landed, then moves the player
 * between levels while frames run. Stepping back from the flask's own level puts a flask item in
 * the item lists and sends the object into a wait without a body. The tests watch the object's
 * state and body, the item lists and the fixture's count of stage updates.
 */
#include "silhouette_object_stage.hpp"

namespace {

/// A flask placed at row (100, 0) stands on y 0: the centre of its triangle is at (10, 3.4).
constexpr glm::vec2 kFlaskCentre{10.0f, 3.4f};

TEST_F(ObjectStage, StaticFlaskMakesItsFlaskAtItsOwnPlaceOnTheLevelThePlayerStepsTo) {
    PlaceRow("StaticFlask", 0, 100.0f, 0.0f);
    ASSERT_TRUE(CreateObjectsAndSettle());
    const CStaticFlask& flask = FlaskAt(0);
    EXPECT_EQ(flask.parameter.position.x, kFlaskCentre.x);
    EXPECT_FLOAT_EQ(flask.parameter.position.y, kFlaskCentre.y);
    EXPECT_EQ(BodyTypeOf(flask.body), b2_staticBody);

    ASSERT_TRUE(StepBehind());
    // Items() also lists those still waiting to join, so the new item counts at once. The check
    // has to stop the test on failure, because front() needs an element.
    ASSERT_EQ(Items().size(), 1u);
    const CSilhouetteItemBase& made = *Items().front();
    EXPECT_EQ(made.parameter.itemKind, kItemFlask);
    EXPECT_EQ(made.parameter.position.x, kFlaskCentre.x);
    EXPECT_FLOAT_EQ(made.parameter.size, CStaticFlask::kBodySize);
    EXPECT_EQ(made.parameter.depthLevel, 1);

    Frame();
    EXPECT_EQ(flask.parameter.stateIndex, SilhouetteObjectState::kWaitRespawn);
    EXPECT_EQ(flask.body.GetBody(), nullptr);
    EXPECT_FALSE(IsDrawn(flask));
    // Thirty frames stay far below the 300 updates of the wait, so a second item could only come
    // from an object that goes on making them while it waits.
    RunFrames(30);
    EXPECT_EQ(ItemsOfKind(kItemFlask), 1) << "one flask, made once";
}

// The flask is on level 1. The first step brings the player from 0 to 1 and only makes the flask
// active; the second, from 1 to 2, makes the item, which gets the level stepped to.
TEST_F(ObjectStage, StaticFlaskMakesNothingWhenThePlayerComesToItsLevelFromInFrontOnlyWhenItStepsOnBehind) {
    PlaceRow("StaticFlask", 1, 100.0f, 0.0f);
    ASSERT_TRUE(CreateObjectsAndSettle());
    const CStaticFlask& flask = FlaskAt(0);
    ASSERT_EQ(flask.parameter.stateIndex, SilhouetteObjectState::kBack);

    ASSERT_TRUE(StepBehind());
    Frame();
    EXPECT_EQ(flask.parameter.stateIndex, SilhouetteObjectState::kActive);
    EXPECT_TRUE(Items().empty());

    ASSERT_TRUE(StepBehind());
    ASSERT_EQ(ItemsOfKind(kItemFlask), 1);
    EXPECT_EQ(Items().front()->parameter.depthLevel, 2);
}

struct StaticFlaskRespawnCase {
    const char* name;
    /// Whether the player steps back to the flask's level during its wait.
    bool playerReturns;
    // Expected once the wait is over, judged by where the player then stands.
    std::int32_t state;
    int filterEntry;
};

void PrintTo(const StaticFlaskRespawnCase& respawn, std::ostream* out) {
    *out << respawn.name;
}

class StaticFlaskRespawn : public ObjectStage, public testing::WithParamInterface<StaticFlaskRespawnCase> {};

TEST_P(StaticFlaskRespawn, ComesBackAtItsPlaceThreeHundredUpdatesAfterItsWaitBeganInTheStateOfThatMoment) {
    const StaticFlaskRespawnCase& respawn = GetParam();
    PlaceRow("StaticFlask", 0, 100.0f, 0.0f);
    ASSERT_TRUE(CreateObjectsAndSettle());
    const CStaticFlask& flask = FlaskAt(0);
    ASSERT_TRUE(StepBehind());

    ASSERT_GT(RunUntil([&] { return flask.IsWaitingToRespawn(); }), 0);
    // Read after the update that began the wait, so that one is not counted and the 300th after it
    // brings the flask back.
    const int waitBegan = stageUpdates;
    if (respawn.playerReturns) {
        ASSERT_TRUE(StepForward());
    }
    ASSERT_GT(RunUntil([&] { return !flask.IsWaitingToRespawn(); }), 0);

    EXPECT_EQ(stageUpdates - waitBegan, 300);
    EXPECT_EQ(flask.parameter.stateIndex, respawn.state);
    EXPECT_EQ(FilterEntryOf(flask.body), respawn.filterEntry);
    EXPECT_EQ(BodyTypeOf(flask.body), b2_staticBody);
    // The two helpers above cope with a missing body, but the position read below does not.
    ASSERT_NE(flask.body.GetBody(), nullptr);
    EXPECT_EQ(flask.body.GetBody()->GetPosition(), b2Vec2(kFlaskCentre.x, kFlaskCentre.y));
    EXPECT_TRUE(IsDrawn(flask));
    EXPECT_EQ(flask.parameter.usedFlag, 0);
}

INSTANTIATE_TEST_SUITE_P(
    PlayersLevel, StaticFlaskRespawn,
    testing::Values(StaticFlaskRespawnCase{"PlayerStaysBehind", false, SilhouetteObjectState::kFront, 3},
                    StaticFlaskRespawnCase{"PlayerReturns", true, SilhouetteObjectState::kActive, 4}),
    [](const testing::TestParamInfo<StaticFlaskRespawnCase>& caseInfo) { return caseInfo.param.name; });

class StaticFlaskFilter : public ObjectStage, public testing::WithParamInterface<FilterCase> {};

// Up to level 5 the entry is 4 plus the level: 1 gives 5 and 4 gives 8. Level 6 stays at 9, since
// 10 is the entry of pendulums behind the player.
TEST_P(StaticFlaskFilter, SettlesInTheStateAndFilterOfItsPlaceRelativeToThePlayer) {
    const FilterCase& filter = GetParam();
    PlaceRow("StaticFlask", filter.level, 100.0f, 0.0f);
    ASSERT_TRUE(CreateObjectsAndSettle());

    const CStaticFlask& flask = FlaskAt(0);
    EXPECT_EQ(flask.parameter.stateIndex, filter.state);
    EXPECT_EQ(FilterEntryOf(flask.body), filter.filterEntry);
    EXPECT_TRUE(IsDrawn(flask));
}

// Behind the player a flask meets only what lies as far behind; five levels and more share one
// entry.
INSTANTIATE_TEST_SUITE_P(Levels, StaticFlaskFilter,
                         testing::Values(FilterCase{"PlayersLevel", 0, SilhouetteObjectState::kActive, 4},
                                         FilterCase{"OneBehind", 1, SilhouetteObjectState::kBack, 5},
                                         FilterCase{"FourBehind", 4, SilhouetteObjectState::kBack, 8},
                                         FilterCase{"SixBehind", 6, SilhouetteObjectState::kBack, 9}),
                         [](const testing::TestParamInfo<FilterCase>& caseInfo) { return caseInfo.param.name; });

} // namespace
