/*
 * Checks what a checkpoint writes into the shared gameState when the player enters its box, and
 * what leaves that state alone. Tests fill the placement table through PlaceInSlot, call
 * CreateCheckPoints to turn the rows into objects, then move the player with Visit and StepAside,
 * which also run the frames in which a contact is noticed. Rows have to be in the table before
 * CreateCheckPoints. That call can itself set the respawn position, so the point where a test
 * takes its snapshot decides whether placement or touch is being judged.
 */
#include "check_point_stage.hpp"
#include "game/element/element_drawer.hpp"
#include "game/physics/body_builders.hpp"
#include "game/physics/contact_kind.hpp"

#include <algorithm>
#include <array>
#include <box2d/b2_fixture.h>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

/// The stage's count of 60-frame periods while the player touches a timing mark.
constexpr std::int32_t kCheckPointStageFrames = 42;
/// The level the checkpoints of the first-touch table stand on.
constexpr std::int32_t kCheckPointTableLevel = 3;

// The expectation is an edit to a snapshot, not a list of values, so each field the edit leaves
// alone is also checked to be unchanged. A plain function pointer is enough because the lambdas in
// the table capture nothing.
struct CheckPointTouchCase {
    const char* name;
    std::int32_t kind;
    /// What the touch adds to the record as it stood before the touch.
    void (*expect)(CheckPointRecord& record);
};

// GoogleTest finds this overload by argument type and prints the case's name in a failure instead
// of its raw bytes.
void PrintTo(const CheckPointTouchCase& touch, std::ostream* out) {
    *out << touch.name;
}

// Fits just the first-touch test, which places its checkpoint in slot 0 on level 3: the position
// becomes x -100, z 3, and the layer 3.
void ExpectCheckPointRespawnHere(CheckPointRecord& record, std::int32_t rank) {
    record.respawnRank = rank;
    record.respawnPosition = CheckPointStage::SlotPosition(0, kCheckPointTableLevel);
    record.respawnLayer = kCheckPointTableLevel;
}

class CheckPointFirstTouch : public testing::TestWithParam<CheckPointTouchCase> {};

TEST_P(CheckPointFirstTouch, RecordsWhatItsKindStandsFor) {
    CheckPointStage stage;
    stage.PlaceInSlot(GetParam().kind, 0, kCheckPointTableLevel);
    stage.storage->CreateCheckPoints();
    // Runs a few frames with the player clear of slot 0, so whatever those frames change is
    // already in the snapshot below.
    stage.StepAside();
    gameState.stageFrames = kCheckPointStageFrames;
    // Must come after CreateCheckPoints: placing kind 7 sets the respawn position, and an earlier
    // snapshot would blame that change on the touch.
    CheckPointRecord expected = CheckPointRecord::Now();
    GetParam().expect(expected);

    stage.Visit(0);

    // Compares the whole record, so a kind that also wrote another kind's field would fail here.
    EXPECT_EQ(CheckPointRecord::Now(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, CheckPointFirstTouch,
    testing::Values(
        CheckPointTouchCase{"first timing mark", 1,
                            [](CheckPointRecord& r) { r.checkpointFrames[0] = kCheckPointStageFrames; }},
        CheckPointTouchCase{"second timing mark", 2,
                            [](CheckPointRecord& r) { r.checkpointFrames[1] = kCheckPointStageFrames; }},
        CheckPointTouchCase{"third timing mark", 3,
                            [](CheckPointRecord& r) { r.checkpointFrames[2] = kCheckPointStageFrames; }},
        CheckPointTouchCase{"boss trigger", 4, [](CheckPointRecord& r) { r.bossTriggered = true; }},
        CheckPointTouchCase{"stage goal", 5, [](CheckPointRecord& r) { r.stageGoalReached = true; }},
        CheckPointTouchCase{"final layer move", 6, [](CheckPointRecord& r) { r.finalLayerMoveArmed = true; }},
        // Its rank is where every stage starts; its place became the respawn point when placed.
        CheckPointTouchCase{"first respawn point", 7, [](CheckPointRecord&) {}},
        CheckPointTouchCase{"respawn point 8", 8,
                            [](CheckPointRecord& r) { ExpectCheckPointRespawnHere(r, 8); }},
        CheckPointTouchCase{"respawn point 9", 9,
                            [](CheckPointRecord& r) { ExpectCheckPointRespawnHere(r, 9); }},
        CheckPointTouchCase{"respawn point 10", 10,
                            [](CheckPointRecord& r) { ExpectCheckPointRespawnHere(r, 10); }},
        CheckPointTouchCase{"respawn point 11", 11,
                            [](CheckPointRecord& r) { ExpectCheckPointRespawnHere(r, 11); }},
        CheckPointTouchCase{"assistant event 12", 12,
                            [](CheckPointRecord& r) { r.checkpoint12Touched = true; }},
        CheckPointTouchCase{"assistant event 13", 13,
                            [](CheckPointRecord& r) { r.checkpoint13Touched = true; }},
        CheckPointTouchCase{"assistant event 14", 14,
                            [](CheckPointRecord& r) { r.checkpoint14Touched = true; }},
        CheckPointTouchCase{"no kind below the table", 0, [](CheckPointRecord&) {}},
        CheckPointTouchCase{"no kind above the table", 15, [](CheckPointRecord&) {}}),
    [](const testing::TestParamInfo<CheckPointTouchCase>& caseInfo) {
        // GoogleTest allows no spaces in a test name, so the suffix comes from the kind, such as
        // Kind12. It has to stay unique, which holds while each kind appears once in the table.
        return "Kind" + std::to_string(caseInfo.param.kind);
    });

/// Checkpoints placed in slots 0, 1, ... in order, visited slot by slot, and the four flags that
/// every first touch sets afresh afterwards.
struct CheckPointVisits {
    const char* name;
    // The index is the slot, so a sequence can hold at most five kinds; a sixth would make the
    // bounds-checked slot lookup throw.
    std::vector<std::int32_t> kinds;
    // Slot indices in the order they are visited; a slot may come up more than once.
    std::vector<std::size_t> visits;
    /// finalLayerMoveArmed, checkpoint12Touched, checkpoint13Touched, checkpoint14Touched.
    std::array<bool, 4> flags;
};

void PrintTo(const CheckPointVisits& sequence, std::ostream* out) {
    *out << sequence.name;
}

class CheckPointTouchSequence : public testing::TestWithParam<CheckPointVisits> {};

// With kinds {6, 1} and visits {0, 1, 0}, the first visit arms the layer move, the second clears
// it, and the return to slot 0 must leave it cleared, so all four flags end false.
TEST_P(CheckPointTouchSequence, EachFirstTouchSetsTheEventFlagsAfresh) {
    CheckPointStage stage;
    for (std::size_t slot = 0; slot < GetParam().kinds.size(); ++slot) {
        stage.PlaceInSlot(GetParam().kinds[slot], slot);
    }
    stage.storage->CreateCheckPoints();
    for (const std::size_t slot : GetParam().visits) {
        // Ends the contact with the previous checkpoint first, so that a repeated slot is really
        // left and entered again.
        stage.StepAside();
        stage.Visit(slot);
    }

    const std::array<bool, 4> flags{gameState.finalLayerMoveArmed, gameState.checkpoint12Touched,
                                    gameState.checkpoint13Touched, gameState.checkpoint14Touched};
    EXPECT_EQ(flags, GetParam().flags);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, CheckPointTouchSequence,
    testing::Values(
        CheckPointVisits{"ArmedThenAnotherDisarms", {6, 1}, {0, 1}, {false, false, false, false}},
        CheckPointVisits{"AnotherThenArmedStaysArmed", {1, 6}, {0, 1}, {true, false, false, false}},
        CheckPointVisits{"ArmedThenAnAssistantEvent", {6, 12}, {0, 1}, {false, true, false, false}},
        CheckPointVisits{"OneAssistantEventEndsAnother", {13, 14}, {0, 1}, {false, false, false, true}},
        CheckPointVisits{"AnyOtherKindEndsAnAssistantEvent", {12, 5}, {0, 1}, {false, false, false, false}},
        CheckPointVisits{"AnUnknownKindStillEndsTheEvents", {6, 0}, {0, 1}, {false, false, false, false}},
        // A checkpoint fires once: going back into it does not begin its event again.
        CheckPointVisits{
            "RevisitingTheArmingCheckPointDoesNotRearm", {6, 1}, {0, 1, 0}, {false, false, false, false}},
        CheckPointVisits{
            "RevisitingAnEventCheckPointDoesNotRestartIt", {12, 9}, {0, 1, 0}, {false, false, false, false}}),
    [](const testing::TestParamInfo<CheckPointVisits>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

TEST(CheckPoint, FiresOnlyOnItsFirstTouch) {
    CheckPointStage stage;
    stage.PlaceInSlot(2, 0);
    stage.storage->CreateCheckPoints();
    gameState.stageFrames = 5;
    stage.Visit(0);
    ASSERT_EQ(gameState.checkpointFrames[1], 5);

    stage.StepAside();
    // A value other than 5 is needed here: if the second visit fired too, the mark would change to
    // 9 and show it.
    gameState.stageFrames = 9;
    stage.Visit(0);

    EXPECT_EQ(gameState.checkpointFrames[1], 5);
}

/// Two respawn points touched one after the other, and which of them the player comes back to.
struct CheckPointRespawnPair {
    // Kinds 7 to 11 serve as ranks as well, which is why the test can compare them directly.
    std::int32_t first;
    std::int32_t second;
    /// The slot whose checkpoint holds the respawn point afterwards.
    std::size_t winner;
};

void PrintTo(const CheckPointRespawnPair& pair, std::ostream* out) {
    *out << "kind " << pair.first << " then kind " << pair.second;
}

class CheckPointRespawnOrder : public testing::TestWithParam<CheckPointRespawnPair> {};

// For {9, 8} the second touch ranks lower and slot 0 keeps the respawn point. For {9, 9} the ranks
// are equal, and again the first one touched keeps it.
TEST_P(CheckPointRespawnOrder, OnlyAHigherRankMovesTheRespawnPoint) {
    const CheckPointRespawnPair order = GetParam();
    // Two different levels let the layer and the position's z tell which checkpoint won, even when
    // both have the same rank.
    const std::array<std::int32_t, 2> levels{2, 4};
    CheckPointStage stage;
    stage.PlaceInSlot(order.first, 0, levels[0]);
    stage.PlaceInSlot(order.second, 1, levels[1]);
    stage.storage->CreateCheckPoints();

    stage.Visit(0);
    stage.StepAside();
    stage.Visit(1);

    // In the {9, 9} case the rank is 9 whichever checkpoint holds the point, so the position and
    // layer checks below decide it.
    EXPECT_EQ(gameState.respawnRank, std::max(order.first, order.second));
    EXPECT_EQ(gameState.respawnPosition, CheckPointStage::SlotPosition(order.winner, levels[order.winner]));
    EXPECT_EQ(gameState.respawnLayer, levels[order.winner]);
}

INSTANTIATE_TEST_SUITE_P(Pairs, CheckPointRespawnOrder,
                         testing::Values(CheckPointRespawnPair{8, 9, 1}, CheckPointRespawnPair{9, 8, 0},
                                         CheckPointRespawnPair{9, 9, 0}, CheckPointRespawnPair{7, 10, 1},
                                         CheckPointRespawnPair{11, 7, 0}),
                         [](const testing::TestParamInfo<CheckPointRespawnPair>& caseInfo) {
                             return "Kind" + std::to_string(caseInfo.param.first) + "ThenKind" +
                                    std::to_string(caseInfo.param.second);
                         });

// No visit takes place here: creating the list is enough to move the respawn position to the
// checkpoint of the first rank.
TEST(CheckPoint, TheFirstRespawnPointIsWhereThePlayerComesBackFromTheStageStart) {
    CheckPointStage stage;
    stage.PlaceInSlot(kFirstRespawnRank, 2, 5);

    stage.storage->CreateCheckPoints();

    EXPECT_EQ(gameState.respawnPosition, CheckPointStage::SlotPosition(2, 5));
    EXPECT_EQ(gameState.respawnRank, kFirstRespawnRank);
    // The checkpoint stands on level 5, yet the layer stays 0: placement sets the position but not
    // the layer.
    EXPECT_EQ(gameState.respawnLayer, 0);
}

TEST(CheckPoint, APlayerFallingOutAfterARespawnPointComesBackThereOnItsLevel) {
    CheckPointStage stage;
    // Has to differ from the level the player starts on, because reaching it is the sign that the
    // player has come back.
    constexpr std::int32_t kLevel = 2;
    stage.PlaceInSlot(9, 1, kLevel);
    stage.storage->CreateCheckPoints();
    stage.Visit(1);
    CPlayer& player = stage.Player();

    // Off the end of the ground, where nothing stops the fall.
    player.body.GetBody()->SetTransform(b2Vec2(-300.0f, 0.0f), 0.0f);
    // Visit moves the body alone and leaves depthLevel as it was, so the level changes through the
    // respawn and not through the earlier touch.
    ASSERT_GT(stage.RunUntil([&] { return player.parameter.depthLevel == kLevel; }), 0);

    const b2Vec2 back = player.body.GetBody()->GetPosition();
    EXPECT_NEAR(back.x, CheckPointStage::kSlotX[1], 0.5f);
    EXPECT_NEAR(back.y, CheckPointStage::SlotPosition(1).y, 0.5f);
    EXPECT_EQ(player.body.drawZ, static_cast<float>(kLevel));
}

TEST(CheckPoint, IsAnUnseenTriggerThePlayerStandsInsideOf) {
    CheckPointStage stage;
    stage.PlaceInSlot(5, 0);
    stage.storage->CreateCheckPoints();

    stage.Visit(0);
    // Gives a solid box time to push the player out or lift it before the position is read.
    stage.RunFrames(30);

    ASSERT_TRUE(gameState.stageGoalReached);
    // Neither pushed aside nor lifted onto the box: it stands on the ground inside it.
    const b2Vec2 standing = stage.Player().body.GetBody()->GetPosition();
    // The box reaches 1 to each side and 5 up and down from its centre, so tolerances of 0.1 and
    // 0.2 would reveal a player shoved to an edge or standing on top.
    EXPECT_NEAR(standing.x, CheckPointStage::kSlotX[0], 0.1f);
    EXPECT_NEAR(standing.y, CheckPointStage::kGroundTop, 0.2f);
    EXPECT_FALSE(ProcessWide<CElementDrawer>::Instance()->Contains(stage.storage->checkPoints->Front()));
}

TEST(CheckPoint, NothingButThePlayerFiresIt) {
    CheckPointStage stage;
    stage.PlaceInSlot(4, 0);
    stage.storage->CreateCheckPoints();
    // An item's blast on the default filter, hanging in the checkpoint's box.
    Tumble::Physics::Module::MaterialBody blast;
    Tumble::Physics::BuildBoxBody(blast, b2Vec2(CheckPointStage::kSlotX[0], 3.0f), b2Vec2(1.0f, 1.0f),
                                  Tumble::Physics::FixtureMaterial{1.0f, 0.0f, 0.0f},
                                  Tumble::Physics::BodyFlags{true, true});
    // Without gravity the blast stays at height 3, inside the box that spans 5 above and below its
    // centre, for the frames that follow.
    blast.GetBody()->SetGravityScale(0.0f);
    // As a sensor it reports contacts without pushing the player who later enters the same box.
    blast.GetFixture(0)->fixture->SetSensor(true);
    blast.SetKind(Tumble::Physics::ContactKind::kItem);

    stage.RunFrames(3);
    // Proves that the trigger did register the blast; without this, an unset boss flag could just
    // mean that the two never met.
    ASSERT_NE(stage.storage->checkPoints->Front()->triggerBody.GetTouchingKinds() &
                  Tumble::Physics::ContactKind::kItem,
              0);
    EXPECT_FALSE(gameState.bossTriggered);

    // The player's visit still fires the checkpoint, so the blast has neither set it off nor used
    // it up.
    stage.Visit(0);
    EXPECT_TRUE(gameState.bossTriggered);
}

TEST(CheckPoint, TheStageMakesOneCheckPointPerRowWithTheRowsValues) {
    CheckPointStage stage;
    // The row is edited before the next one is added, since a container that grows can move its
    // elements and leave the reference dangling.
    CheckPointPlacementRow& first = stage.PlaceInSlot(8, 0, 1);
    // A depth of 1.5 on level 1 shows that position.z comes from the row's z and is not worked out
    // from its level.
    first.z = 1.5f;
    first.width = 2.0f;
    first.height = 6.0f;
    stage.PlaceInSlot(12, 3, 4);

    stage.storage->CreateCheckPoints();

    // Copies the pointers out for access by index; the checks below also fix that objects come in
    // row order.
    std::vector<const CheckPoint*> made(stage.storage->checkPoints->begin(),
                                        stage.storage->checkPoints->end());
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->checkpointKind, 8);
    EXPECT_EQ(made[0]->position, glm::vec3(CheckPointStage::kSlotX[0], CheckPointStage::kHalfHeight, 1.5f));
    EXPECT_EQ(made[0]->size, glm::vec2(2.0f, 6.0f));
    EXPECT_EQ(made[0]->depthLevel, 1);
    EXPECT_EQ(made[1]->checkpointKind, 12);
    EXPECT_EQ(made[1]->depthLevel, 4);
}

// The list must exist even with no rows, because the stage's update passes over it each frame; the
// two frames at the end exercise that.
TEST(CheckPoint, AStageWithoutCheckPointRowsHasAnEmptyList) {
    CheckPointStage stage;
    stage.storage->CreateCheckPoints();
    ASSERT_TRUE(stage.storage->checkPoints.has_value());
    EXPECT_TRUE(stage.storage->checkPoints->IsEmpty());
    stage.RunFrames(2);
}

/// A placement the game cannot use: reported when the stage makes it, and safe in play.
struct CheckPointBadRow {
    const char* name;
    std::int32_t kind;
    float x;
    float width;
    const char* message;
};

class CheckPointBadPlacement : public testing::TestWithParam<CheckPointBadRow> {};

TEST_P(CheckPointBadPlacement, IsReportedAndLeavesTheRecordAlone) {
    CheckPointStage stage;
    CheckPointPlacementRow& row = stage.PlaceInSlot(GetParam().kind, 0);
    row.x = GetParam().x;
    row.width = GetParam().width;
    // Taken before CreateCheckPoints, unlike in the first-touch test, so placement must not write
    // either. This matters for the first respawn rank, whose NaN x would otherwise end up in the
    // respawn position.
    const CheckPointRecord before = CheckPointRecord::Now();

    testing::internal::CaptureStderr();
    stage.storage->CreateCheckPoints();
    const std::string reported = testing::internal::GetCapturedStderr();
    // Visit takes x from the slot and not from the row, so the player is moved to a real position
    // even in the NaN case.
    stage.Visit(0);

    EXPECT_NE(reported.find(GetParam().message), std::string::npos) << reported;
    EXPECT_EQ(CheckPointRecord::Now(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, CheckPointBadPlacement,
    testing::Values(CheckPointBadRow{"UnknownKind", 20, CheckPointStage::kSlotX[0], 1.0f, "no such kind"},
                    CheckPointBadRow{"NoWidth", 5, CheckPointStage::kSlotX[0], 0.0f, "positive size"},
                    CheckPointBadRow{"RespawnPointNowhere", kFirstRespawnRank,
                                     std::numeric_limits<float>::quiet_NaN(), 1.0f, "not a number"}),
    [](const testing::TestParamInfo<CheckPointBadRow>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

} // namespace
