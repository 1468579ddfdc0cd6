/*
 * Checks what happens when a carried material is let go near another: which partner it takes,
 * where it snaps, and how the pair later comes apart. The fixture settles the stage and picks up
 * material 0; a test then places the others relative to the held position and taps the button
 * again to release. Flags are read straight after the tap, states mostly a few frames later. The
 * pair rules at the end call PairItemName and SnapOnto on bare materials and need no stage.
 */
#include "game/silhouette/item_creation.hpp"
#include "game/silhouette/material_kinds.hpp"
#include "material_stage.hpp"

#include <gtest/gtest.h>

namespace {

using States = CSilhouetteMaterialStateStorage;

/// The player stands still with the first material in its hands; the others lie where the
/// test puts them, relative to the carried one.
class MaterialJoin : public testing::Test {
protected:
    // The default partner starts at x 80; a test brings it to the hands with PlaceNearHands.
    explicit MaterialJoin(std::vector<MaterialStage::Placed> others = {{"CircleMaterial", 80.0f, 0.0f, 0}})
        : stage(WithCarried(std::move(others))) {}

    // A failed assertion here keeps the test body from running, so tests may rely on material 0
    // being carried. The circle is put 6 ahead, a distance at which the carry tests also pick it
    // up.
    void SetUp() override {
        ASSERT_TRUE(stage.Settle());
        const glm::vec3 feet = stage.Player().parameter.position;
        MaterialStage::MoveTo(Carried(), feet.x + 6.0f, feet.y + 0.1f);
        stage.Frame();
        stage.TapHold();
        ASSERT_EQ(Carried().parameter.stateIndex, States::kCarry);
    }

    CSilhouetteMaterialBase& Carried() { return stage.Material(0); }

    /// Puts material `index` at `offset` from where the carried one is held.
    void PlaceNearHands(std::size_t index, glm::vec2 offset) {
        // The carried material has no body, so its place is read from its parameters. For the same
        // reason `index` must not be 0 while it is held: MoveTo goes through the body.
        const glm::vec3 held = Carried().parameter.position;
        MaterialStage::MoveTo(stage.Material(index), held.x + offset.x, held.y + offset.y);
        stage.Frame();
    }

    // Static because it runs in the constructor's initialiser list, before `stage` exists.
    // Inserting at the front makes the carried circle material 0, so the first entry of `others`
    // becomes material 1.
    static std::vector<MaterialStage::Placed> WithCarried(std::vector<MaterialStage::Placed> others) {
        others.insert(others.begin(), {"CircleMaterial", 60.0f, 0.0f, 0});
        return others;
    }

    MaterialStage stage;
};

TEST_F(MaterialJoin, ReleasedJustInsideTwiceThePartnersSizeItSnapsOnAndStaysStill) {
    // Twice the size is 2 * 3.4 = 6.8, so 6.79 is just within reach; the next test uses 6.81 for
    // the other side of the limit.
    PlaceNearHands(1, glm::vec2(6.79f, 0.0f));
    stage.TapHold();
    EXPECT_EQ(Carried().parameter.joiningFlag, 1);
    EXPECT_EQ(Carried().partner, &stage.Material(1));
    EXPECT_EQ(stage.Material(1).parameter.joinedFlag, 1);

    stage.RunFrames(10);
    // The two halves end in different states: the released material carries the item state, its
    // partner the joint state.
    EXPECT_EQ(Carried().parameter.stateIndex, States::kItem);
    EXPECT_EQ(stage.Material(1).parameter.stateIndex, States::kJoint);
    EXPECT_FALSE(MaterialStage::IsDynamic(Carried()));
    // A second wheel goes on the player's side of the first.
    EXPECT_NEAR(Carried().parameter.position.x, stage.Material(1).parameter.position.x - 1.5f * kMaterialSize,
                1e-3f);
    EXPECT_NEAR(Carried().parameter.position.y, stage.Material(1).parameter.position.y, 1e-3f);
}

TEST_F(MaterialJoin, ReleasedJustBeyondTwiceThePartnersSizeItJoinsNothing) {
    PlaceNearHands(1, glm::vec2(6.81f, 0.0f));
    stage.TapHold();
    EXPECT_EQ(Carried().parameter.joiningFlag, 0);
    EXPECT_EQ(stage.Material(1).parameter.joinedFlag, 0);
    // With no partner found, the released material gets a moving body, whereas a joined one stays
    // still.
    EXPECT_TRUE(MaterialStage::IsDynamic(Carried()));
}

TEST_F(MaterialJoin, PickingTheJoiningMaterialUpAgainFreesItsPartner) {
    PlaceNearHands(1, glm::vec2(5.0f, 0.0f));
    stage.TapHold();
    stage.RunFrames(3);
    ASSERT_EQ(Carried().parameter.stateIndex, States::kItem);

    const glm::vec3 feet = stage.Player().parameter.position;
    // The joined material has a body again, so MoveTo can bring it back to the pick-up distance.
    // The partner stays where it was placed.
    MaterialStage::MoveTo(Carried(), feet.x + 6.0f, feet.y + 0.1f);
    stage.Frame();
    stage.TapHold();
    EXPECT_EQ(Carried().parameter.stateIndex, States::kCarry);
    EXPECT_EQ(Carried().parameter.joiningFlag, 0);
    // Both sides of the link must be undone. A joined flag left at 1 would keep this partner from
    // ever being chosen again, as the last MaterialJoinTie test shows.
    EXPECT_EQ(stage.Material(1).parameter.joinedFlag, 0);
    EXPECT_EQ(stage.Material(1).parameter.stateIndex, States::kIdle);
}

TEST_F(MaterialJoin, SteppingInFrontOfAPairLosesBothAndBothComeBackAtTheirPlaces) {
    PlaceNearHands(1, glm::vec2(5.0f, 0.0f));
    stage.TapHold();
    stage.RunFrames(3);
    ASSERT_EQ(Carried().parameter.stateIndex, States::kItem);

    // The player moves to a level in front of the pair's: the pair now lies behind it.
    stage.Player().parameter.depthLevel = -1;
    // The pair is on level 0 and the player now on -1, so the pair's level is the higher one and
    // counts as behind.
    stage.RunFrames(2);
    EXPECT_EQ(Carried().parameter.stateIndex, States::kWaitRespawn);
    EXPECT_EQ(stage.Material(1).parameter.stateIndex, States::kWaitRespawn);
    // Two circles are the pair for a bike, so the zero count shows that the pair was lost without
    // making its item.
    EXPECT_EQ(gameState.bikesMade, 0);

    // The state after the wait depends on the player's level at that moment. Back on level 0, the
    // player shares the materials' level and they return idle.
    stage.Player().parameter.depthLevel = 0;
    stage.RunFrames(CSilhouetteMaterialWaitRespawnState::kRespawnFrames);
    EXPECT_EQ(Carried().parameter.stateIndex, States::kIdle);
    EXPECT_EQ(stage.Material(1).parameter.stateIndex, States::kIdle);
    // They return to the places of their rows, 60 and 80, and not to where they were joined.
    EXPECT_FLOAT_EQ(Carried().parameter.position.x, 60.0f);
    EXPECT_FLOAT_EQ(stage.Material(1).parameter.position.x, 80.0f);
}

class MaterialJoinTie : public MaterialJoin {
protected:
    // WithCarried puts the held circle in front, so the circle at 80 is material 1 and the one at
    // 100 is material 2.
    MaterialJoinTie() : MaterialJoin({{"CircleMaterial", 80.0f, 0.0f, 0}, {"CircleMaterial", 100.0f, 0.0f, 0}}) {}
};

TEST_F(MaterialJoinTie, OfTwoEquallyNearMaterialsTheFirstInTheListIsThePartner) {
    // Stacked at the very same place, so neither is nearer by a rounding.
    PlaceNearHands(2, glm::vec2(4.0f, 0.0f));
    // Material 2 was placed first, so being there earlier gives no advantage. Both are static
    // bodies, which do not push each other apart when they overlap.
    PlaceNearHands(1, glm::vec2(4.0f, 0.0f));
    stage.TapHold();
    EXPECT_EQ(Carried().partner, &stage.Material(1));
    EXPECT_EQ(stage.Material(2).parameter.joinedFlag, 0);
}

TEST_F(MaterialJoinTie, AMaterialThatAlreadyHasAPartnerTakesNoOther) {
    // The second and third are joined to each other already.
    stage.Material(2).parameter.joinedFlag = 1;
    // At 30 away material 1 is far past the 6.8 limit. The flagged material at 4 is then the one
    // candidate in range, and the missing join can be put down to its flag.
    PlaceNearHands(1, glm::vec2(30.0f, 0.0f));
    PlaceNearHands(2, glm::vec2(4.0f, 0.0f));
    stage.TapHold();
    EXPECT_EQ(Carried().parameter.joiningFlag, 0);
    EXPECT_TRUE(MaterialStage::IsDynamic(Carried()));
}

TEST(MaterialJoinFrontLevel, ASilhouetteJustInFrontOfThePlayersLevelCanBeThePartner) {
    // A circle one level in front, right under the hands: only the level's depth lies between.
    MaterialStage stage({{"CircleMaterial", 60.0f, 0.0f, 1}, {"TriangleMaterial", 80.0f, 0.0f, 0}});
    // Set before settling, so that the circle on level 1 shares the player's level and can be
    // picked up, while the triangle on level 0 becomes the silhouette in front.
    stage.Player().parameter.depthLevel = 1;
    ASSERT_TRUE(stage.Settle());
    CSilhouetteMaterialBase& carried = stage.Material(0);
    const glm::vec3 feet = stage.Player().parameter.position;
    MaterialStage::MoveTo(carried, feet.x + 6.0f, feet.y + 0.1f);
    stage.Frame();
    stage.TapHold();
    ASSERT_EQ(carried.parameter.stateIndex, States::kCarry);
    const glm::vec3 held = carried.parameter.position;
    MaterialStage::MoveTo(stage.Material(1), held.x + 3.0f, held.y);
    stage.Frame();
    // Makes sure the partner really is a silhouette before the release; an idle one would test the
    // ordinary join again.
    ASSERT_EQ(stage.Material(1).parameter.stateIndex, States::kSilhouette);

    stage.TapHold();
    stage.RunFrames(2);
    EXPECT_EQ(carried.partner, &stage.Material(1));
    EXPECT_EQ(carried.parameter.stateIndex, States::kItem);
    // The partner keeps standing in front as a silhouette.
    EXPECT_EQ(stage.Material(1).parameter.stateIndex, States::kSilhouette);
}

/// Every ordered pair: the item it makes and where the dropped shape snaps to.
struct PairCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // The order matters: a stick on a circle and a circle on a stick both make a bomb, but snap to
    // different places.
    MaterialKind dropped;
    MaterialKind partner;
    const char* item;
    // From the partner's centre to the dropped shape's centre, in world units. With a size of 3.4,
    // 5.1 is one and a half sizes and 1.7 is half a size.
    glm::vec2 offset;
    SnapTurn turn;
};

class PairRule : public testing::TestWithParam<PairCase> {};

TEST_P(PairRule, ThePairMakesItsItemAndTheDroppedShapeSnapsToItsPlace) {
    const PairCase& pair = GetParam();
    // Sticks leave the switch and reach the return below it, which also gives the lambda a result
    // on every path. A kind added without its own case would come out as a stick.
    const auto make = [](MaterialKind kind) -> std::unique_ptr<CSilhouetteMaterialBase> {
        switch (kind) {
        case MaterialKind::Circle:
            return std::make_unique<CCircleMaterial>();
        case MaterialKind::Triangle:
            return std::make_unique<CTriangleMaterial>();
        case MaterialKind::Stick:
            break;
        }
        return std::make_unique<CStickMaterial>();
    };
    std::unique_ptr<CSilhouetteMaterialBase> dropped = make(pair.dropped);
    std::unique_ptr<CSilhouetteMaterialBase> partner = make(pair.partner);
    // These materials are built without a row or PlaceAt, so the size is set by hand. The expected
    // offsets are multiples of it.
    dropped->parameter.size = kMaterialSize;
    partner->parameter.size = kMaterialSize;
    // Away from the origin, so an absolute place cannot pass for an offset: a triangle on this
    // circle has offset 5.1 but would stand at 15.1.
    partner->parameter.position = glm::vec3(10.0f, 0.0f, 0.0f);

    EXPECT_STREQ(PairItemName(pair.dropped, pair.partner), pair.item);
    // The player stands left of the partner.
    const SnapPlacement snap = SnapOnto(*dropped, *partner, 0.0f);
    EXPECT_NEAR(snap.offset.x, pair.offset.x, 1e-5f);
    EXPECT_NEAR(snap.offset.y, pair.offset.y, 1e-5f);
    EXPECT_EQ(snap.turn, pair.turn);
}

// All three kinds in both roles give nine rows but six items, since the order changes the place
// and not the item. The rows hold for a player at x 0; from the other side, circle on circle would
// give 5.1 instead of -5.1.
INSTANTIATE_TEST_SUITE_P(
    NineOrderedPairs, PairRule,
    testing::Values(
        PairCase{"CircleOnCircle", MaterialKind::Circle, MaterialKind::Circle, "Bike", {-5.1f, 0.0f}, SnapTurn::None},
        PairCase{"TriangleOnTriangle", MaterialKind::Triangle, MaterialKind::Triangle, "JumpStool", {0.0f, 5.1f},
                 SnapTurn::UpsideDown},
        PairCase{"TriangleOnCircle", MaterialKind::Triangle, MaterialKind::Circle, "AirHorn", {5.1f, 0.0f},
                 SnapTurn::None},
        PairCase{"CircleOnTriangle", MaterialKind::Circle, MaterialKind::Triangle, "AirHorn", {-5.1f, 0.0f},
                 SnapTurn::None},
        PairCase{"StickOnStick", MaterialKind::Stick, MaterialKind::Stick, "NurseCall", {0.0f, 0.0f},
                 SnapTurn::Across},
        PairCase{"StickOnCircle", MaterialKind::Stick, MaterialKind::Circle, "Bomb", {0.0f, 3.4f}, SnapTurn::None},
        PairCase{"CircleOnStick", MaterialKind::Circle, MaterialKind::Stick, "Bomb", {0.0f, -1.7f}, SnapTurn::None},
        PairCase{"StickOnTriangle", MaterialKind::Stick, MaterialKind::Triangle, "Flask", {0.0f, 0.0f},
                 SnapTurn::None},
        PairCase{"TriangleOnStick", MaterialKind::Triangle, MaterialKind::Stick, "Flask", {0.0f, -1.7f},
                 SnapTurn::None}),
    [](const testing::TestParamInfo<PairCase>& caseInfo) { return caseInfo.param.name; });

// The last argument of SnapOnto is the player's x. With the partner at 10, a player at 0 gets the
// wheel on the left and one at 20 on the right.
TEST(PairRuleWheels, TheSecondWheelGoesOnThePlayersSideOfTheFirst) {
    CCircleMaterial dropped;
    CCircleMaterial partner;
    dropped.parameter.size = kMaterialSize;
    partner.parameter.size = kMaterialSize;
    partner.parameter.position = glm::vec3(10.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(SnapOnto(dropped, partner, 0.0f).offset.x, -5.1f);
    EXPECT_FLOAT_EQ(SnapOnto(dropped, partner, 20.0f).offset.x, 5.1f);
    // Level with the player counts as the player's right.
    EXPECT_FLOAT_EQ(SnapOnto(dropped, partner, 10.0f).offset.x, 5.1f);
}

} // namespace
