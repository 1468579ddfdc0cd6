#include "engine/platform/key_codes.hpp"
#include "game/physics/contact_kind.hpp"
#include "game/silhouette/bike.hpp"
#include "game/silhouette/jump_stool.hpp"
#include "game/silhouette/nurse_call.hpp"
#include "item_stage.hpp"

#include <box2d/b2_body.h>
#include <gtest/gtest.h>
#include <ostream>
#include <tuple>

namespace {

namespace Key = Karst::Input::Key;
using PlayerStates = CPlayerStateStorage;

/// Where the bike and the stool stand in these tests: on the ground, clear of the player at x -64.
constexpr float kItemX = -40.0f;
/// Frames for a new item to come to rest on the ground and finish its appearance effect.
constexpr int kSettleFrames = 10;

/// The bike or the stool, made on the ground and left to settle.
CSilhouetteItemBase* MakeOnTheGround(ItemStage& items, ItemKind kind) {
    // The bike stands its size above the placement point, the stool is centred on it.
    const float groundOffset = kind == kItemJumpStool ? 1.5f * ItemStage::kMaterialSize : 0.0f;
    CSilhouetteItemBase* item =
        items.Spawn(kind, glm::vec3(kItemX, PlayerStage::kGroundTop + groundOffset, 0.0f));
    items.RunFrames(kSettleFrames);
    return item;
}

float TopOf(const CSilhouetteItemBase& item) {
    return item.parameter.position.y + item.parameter.size;
}

/// Puts the player on top of `item`, a little above it, to fall onto it as from a small hop.
void DropPlayerOnto(ItemStage& items, const CSilhouetteItemBase& item) {
    b2Body* body = items.Player().body.GetBody();
    body->SetTransform(b2Vec2(item.parameter.position.x, TopOf(item) + 0.3f), 0.0f);
    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
}

/// The bike or the stool and how high above its top the player's feet may be to stand on it.
struct StandingItem {
    ItemKind kind;
    float band;
};

/// Where the player's feet are relative to the item's top centre, in shares of the item's
/// half-width and of the standing band, each nudged by a small distance.
struct Feet {
    const char* name;
    float widthShare;
    float xNudge;
    float bandShare;
    float yNudge;
    bool stands;
};

void PrintTo(const StandingItem& standing, std::ostream* out) {
    *out << ItemPrototypeName(standing.kind);
}
void PrintTo(const Feet& feet, std::ostream* out) {
    *out << feet.name;
}

class PlayerFeetOnAnItem : public testing::TestWithParam<std::tuple<StandingItem, Feet>> {};

TEST_P(PlayerFeetOnAnItem, StandOnItOnlyStrictlyInsideItsWidthAndItsBandAboveTheTop) {
    const auto& [standing, feet] = GetParam();
    ItemStage items;
    ASSERT_TRUE(items.stage.Settle());
    CSilhouetteItemBase* item = MakeOnTheGround(items, standing.kind);
    constexpr float kNudge = 0.05f;
    const float x =
        item->parameter.position.x + feet.widthShare * item->parameter.size + feet.xNudge * kNudge;
    const float y = TopOf(*item) + feet.bandShare * standing.band + feet.yNudge * kNudge;

    // The items read the player where its model was last drawn.
    items.Player().body.SetPosition(glm::vec3(x, y, 0.0f));
    items.Frame();

    EXPECT_EQ(item->parameter.stateIndex, feet.stands ? 1 : 0);
    const PlayerParameter& player = items.Player().parameter;
    const std::uint8_t request = standing.kind == kItemBike ? player.rideRequest : player.highJumpRequest;
    EXPECT_EQ(request, feet.stands ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    BikeAndStool, PlayerFeetOnAnItem,
    testing::Combine(testing::Values(StandingItem{kItemBike, 0.2f * ItemStage::kMaterialSize},
                                     StandingItem{kItemJumpStool, 2.0f}),
                     testing::Values(Feet{"JustAboveTheTop", 0.0f, 0.0f, 0.0f, 1.0f, true},
                                     Feet{"JustInsideTheBand", 0.0f, 0.0f, 1.0f, -1.0f, true},
                                     Feet{"JustAboveTheBand", 0.0f, 0.0f, 1.0f, 1.0f, false},
                                     Feet{"OnTheTop", 0.0f, 0.0f, 0.0f, 0.0f, false},
                                     Feet{"JustInsideTheLeftEdge", -1.0f, 1.0f, 0.5f, 0.0f, true},
                                     Feet{"JustPastTheRightEdge", 1.0f, 1.0f, 0.5f, 0.0f, false})),
    [](const testing::TestParamInfo<std::tuple<StandingItem, Feet>>& standing) {
        return std::string(ItemPrototypeName(std::get<0>(standing.param).kind)) +
               std::get<1>(standing.param).name;
    });

/// How long each item hides while its appearance effect plays.
class ItemOnTheGround : public testing::TestWithParam<std::tuple<ItemKind, std::int32_t>> {};

TEST_P(ItemOnTheGround, IsHiddenUntilItsAppearanceEffectHasPlayed) {
    const auto& [kind, effect] = GetParam();
    ItemStage items;
    CSilhouetteItemBase* item =
        items.Spawn(kind, glm::vec3(kItemX, PlayerStage::kGroundTop + 1.5f * ItemStage::kMaterialSize, 0.0f));
    const int appeared = items.RunUntil([&] { return item->drawable.visible; });
    EXPECT_EQ(appeared, ItemStage::EffectFrames(effect));
}

INSTANTIATE_TEST_SUITE_P(BikeAndStool, ItemOnTheGround,
                         testing::Values(std::tuple{kItemBike, kEffectBikeCreated},
                                         std::tuple{kItemJumpStool, kEffectJumpStoolCreated}),
                         [](const testing::TestParamInfo<std::tuple<ItemKind, std::int32_t>>& appearing) {
                             return std::string(ItemPrototypeName(std::get<0>(appearing.param)));
                         });

TEST(ItemWithoutAnAppearanceEffect, ShowsAndActsInItsFirstUpdate) {
    ItemStage items;
    // An effect list the effect manager cannot read makes no effect at all.
    items.stage.WriteFile(EffectManager::kEffectListPath, "");
    const glm::vec3 onTheGround(kItemX, PlayerStage::kGroundTop + 1.5f * ItemStage::kMaterialSize, 0.0f);
    const CSilhouetteItemBase* bike = items.Spawn(kItemBike, onTheGround);
    const CSilhouetteItemBase* stool =
        items.Spawn(kItemJumpStool, onTheGround + glm::vec3(15.0f, 0.0f, 0.0f));
    const auto* nurseCall = static_cast<const NurseCall*>(items.Spawn(kItemNurseCall, onTheGround));

    items.Frame();

    EXPECT_TRUE(bike->drawable.visible);
    EXPECT_TRUE(stool->drawable.visible);
    EXPECT_NE(nurseCall->secondBody.GetBody(), nullptr);
}

TEST(Bike, LeftAloneItStopsEverySidewaysKnockAtItsNextUpdateButStillFalls) {
    ItemStage items;
    ASSERT_TRUE(items.stage.Settle());
    CSilhouetteItemBase* bike = items.Spawn(kItemBike, glm::vec3(kItemX, 10.0f, 0.0f));
    const float startY = bike->parameter.position.y;
    items.Frame();

    // Something knocks it sideways; the knock carries it for one physics step only.
    CSilhouetteItemBase::SetVelocityOf(bike->body, glm::vec2(20.0f, 0.0f));
    items.Frame();
    const float knockedX = bike->parameter.position.x;
    EXPECT_GT(knockedX, kItemX);
    items.RunFrames(60);

    EXPECT_NEAR(bike->parameter.position.x, knockedX, 1e-3f);
    EXPECT_LT(bike->parameter.position.y, startY - 5.0f);
    EXPECT_EQ(bike->parameter.stateIndex, CBikeStateStorage::kIdle);
}

/// A bike on the ground with the player riding it.
CSilhouetteItemBase* RideABike(ItemStage& items) {
    if (!items.stage.Settle()) {
        return nullptr;
    }
    CSilhouetteItemBase* bike = MakeOnTheGround(items, kItemBike);
    DropPlayerOnto(items, *bike);
    const int mounted =
        items.RunUntil([&] { return items.Player().parameter.stateIndex == PlayerStates::kRideOn; }, 30);
    return mounted > 0 ? bike : nullptr;
}

TEST(Bike, RiddenItCarriesThePlayerOnItsSaddleFasterEveryFrame) {
    ItemStage items;
    CSilhouetteItemBase* bike = RideABike(items);
    ASSERT_NE(bike, nullptr);
    EXPECT_EQ(bike->parameter.stateIndex, CBikeStateStorage::kActive);
    EXPECT_TRUE(bike->drawable.visible);

    for (int frame = 0; frame < 5; ++frame) {
        const glm::vec3 saddle =
            bike->parameter.position + glm::vec3(0.0f, bike->parameter.size / 2.5f, 0.0f);
        const float speed = CSilhouetteItemBase::VelocityOf(bike->body).x;
        items.Frame();
        EXPECT_EQ(items.Player().parameter.position, saddle);
        EXPECT_EQ(items.Player().body.GetBody(), nullptr);
        EXPECT_NEAR(CSilhouetteItemBase::VelocityOf(bike->body).x, speed + 1.0f, 0.01f);
    }
}

TEST(Bike, RiddenIntoAnEnemyItThrowsTheRiderOffAtOnceAndGoesTheFrameAfterWhereItHitTheEnemy) {
    ItemStage items;
    const CSilhouetteItemBase* bike = RideABike(items);
    ASSERT_NE(bike, nullptr);
    const b2Vec2 enemyAt(kItemX + 10.0f, TopOf(*bike) - 1.0f);
    items.stage.AddHazard(enemyAt, b2Vec2(1.0f, 1.0f));
    const auto& secondBody = static_cast<const CBike*>(bike)->secondBody;

    int frames = 0;
    while ((secondBody.GetTouchingKinds() & Tumble::Physics::ContactKind::kEnemy) == 0 && frames < 60) {
        ASSERT_EQ(items.Player().parameter.rideRequest, 1) << "the ride ended before the bike met the enemy";
        items.Frame();
        ++frames;
    }
    ASSERT_LT(frames, 60) << "the bike never met the enemy";
    // The frame it met the enemy: the rider is off, and the bike is still there for the enemy to feel.
    EXPECT_EQ(items.Player().parameter.rideRequest, 0);
    ASSERT_TRUE(items.InPlay(bike));
    EXPECT_NEAR(bike->parameter.position.x + bike->parameter.size, enemyAt.x - 1.0f, 2.5f);

    const glm::vec3 leftAt = items.Player().parameter.position;
    items.Frame();
    EXPECT_FALSE(items.InPlay(bike));
    EXPECT_EQ(items.Player().parameter.stateIndex, PlayerStates::kJump);
    ASSERT_NE(items.Player().body.GetBody(), nullptr);
    const b2Vec2 rebuilt = items.Player().body.GetBody()->GetPosition();
    EXPECT_FLOAT_EQ(rebuilt.x, leftAt.x);
    EXPECT_FLOAT_EQ(rebuilt.y, leftAt.y);
}

TEST(Bike, RiddenOffTheStageItEndsTheRideSoTheRiderRespawnsOnce) {
    ItemStage items;
    gameState.respawnPosition = glm::vec3(PlayerStage::kStartX, 10.0f, 0.0f);
    ASSERT_NE(RideABike(items), nullptr);

    // Nothing stands in the way: the bike rolls off the end of the ground and falls.
    ASSERT_GT(items.RunUntil([&] { return items.Items(kItemBike).empty(); }), 0);
    EXPECT_EQ(items.Player().parameter.rideRequest, 0);

    const int standing = items.RunUntil([&] {
        return items.Player().parameter.stateIndex == PlayerStates::kIdle && items.Player().IsOnGround();
    });
    EXPECT_GT(standing, 0);
    EXPECT_NEAR(items.Player().parameter.position.x, PlayerStage::kStartX, 0.5f);
}

TEST(Bike, JumpPressEndsTheRideAndTheBikeInTheSameFrame) {
    ItemStage items;
    ASSERT_NE(RideABike(items), nullptr);
    items.stage.devices.Release(Key::Space);
    items.Frame();

    items.stage.devices.Hold(Key::Space);
    items.Frame();
    EXPECT_TRUE(items.Items(kItemBike).empty());
    EXPECT_EQ(items.Player().parameter.stateIndex, PlayerStates::kRideOn);

    items.Frame();
    EXPECT_EQ(items.Player().parameter.stateIndex, PlayerStates::kJump);
}

TEST(Bike, PictureKeepsOneAndAHalfTimesItsSizeThroughEveryDraw) {
    ItemStage items;
    const CSilhouetteItemBase* bike = MakeOnTheGround(items, kItemBike);
    ASSERT_TRUE(bike->drawable.visible);
    EXPECT_EQ(bike->drawable.scale, glm::vec3(1.5f));
}

TEST(JumpStool, SpringsThePlayerIntoAHighJumpAndGoesWhenItsSpringEffectEnds) {
    ItemStage items;
    ASSERT_TRUE(items.stage.Settle());
    const CSilhouetteItemBase* stool = MakeOnTheGround(items, kItemJumpStool);
    const float top = TopOf(*stool);
    const std::int32_t jumpsBefore = gameState.jumpCount;
    DropPlayerOnto(items, *stool);

    ASSERT_GT(
        items.RunUntil([&] { return stool->parameter.stateIndex == CJumpStoolStateStorage::kActive; }, 30),
        0);
    EXPECT_FALSE(stool->drawable.visible);
    EXPECT_EQ(items.RunningEffects(kEffectStoolSprung), 1u);

    const int gone = items.RunUntil([&] { return items.Items(kItemJumpStool).empty(); });
    EXPECT_EQ(gone, ItemStage::EffectFrames(kEffectStoolSprung));
    EXPECT_EQ(gameState.jumpCount, jumpsBefore + 2);
    EXPECT_EQ(items.Player().parameter.stateIndex, PlayerStates::kHighJump);
    EXPECT_GT(items.Player().parameter.position.y, top + 5.0f);
}

} // namespace
