/*
 * Checks which bodies collide under the game's table of collision filters, first as plain values
 * and then in a Box2D world. A table index becomes a b2Filter through CollisionFilterOf, and
 * Body::ApplyFilter puts the same entry on a body, where it decides which contacts a step may
 * create. The value test and the pair test both measure against a hand-written copy of the masks,
 * so a change to the table has to be matched there. The drop tests read from a box's final height
 * whether it met the floor. Where bodies are needed the world is built first, because the builders
 * take no world as an argument.
 */
#include "game/physics/body.hpp"
#include "game/physics/body_builders.hpp"
#include "game/physics/collision_filter_table.hpp"
#include "game/physics/world_base.hpp"
#include "physics_test_bodies.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace PhysicsTest;
using Tumble::Physics::CollisionFilterOf;
using Tumble::Physics::World::Base;
namespace FilterEntry = Tumble::Physics::FilterEntry;

// The masks as Box2D must see them, written out by hand.
constexpr std::array<std::uint16_t, 16> kMasksInEffect{0xA818, 0x0018, 0x2800, 0x001B, 0x001B, 0x0020,
                                                       0x0040, 0x0080, 0x0100, 0x0200, 0x0400, 0x0805,
                                                       0x0001, 0x0005, 0x0006, 0x0001};

// Box2D holds category and mask in 16 bits each, so sixteen entries use up the category bits:
// entry 5 has 0x0020 and entry 15 has 0x8000. The group has to be zero because two fixtures
// sharing a non-zero group collide or not by its sign, with the masks ignored.
TEST(CollisionFilterTable, EntryKHasCategoryBitKGroupZeroAndItsMaskCutToSixteenBits) {
    for (std::int32_t entry = 0; entry < 16; ++entry) {
        const std::optional<b2Filter> filter = CollisionFilterOf(entry);
        // Ends the test here on an empty optional, since the next lines dereference it.
        ASSERT_TRUE(filter.has_value()) << "entry " << entry;
        EXPECT_EQ(filter->categoryBits, 1u << entry) << "entry " << entry;
        EXPECT_EQ(filter->maskBits, kMasksInEffect[static_cast<std::size_t>(entry)]) << "entry " << entry;
        EXPECT_EQ(filter->groupIndex, 0) << "entry " << entry;
    }
}

// The stored masks are wider than Box2D's 16-bit field, so their low half is what takes effect:
// 108568 is 0x1A818 and becomes 0xA818, 75776 is 0x12800 and becomes 0x2800.
TEST(CollisionFilterTable, TheWideMasksOfThePlayerBodyAndDamageSensorActAsTheirLowBits) {
    EXPECT_EQ(Tumble::Physics::kCollisionFilterTable[0].storedMask, 108568);
    EXPECT_EQ(Tumble::Physics::kCollisionFilterTable[2].storedMask, 75776);
    Base world;
    Body player;
    BuildHoveringBox(player, b2Vec2(0.0f, 0.0f));
    ASSERT_TRUE(player.ApplyFilter(FilterEntry::kPlayerBody));
    EXPECT_EQ(FirstFixture(player).GetFilterData().maskBits, 0xA818);
    // A second call replaces the first filter. If the masks were combined, 0xA818 would remain,
    // because it already contains both bits of 0x2800.
    ASSERT_TRUE(player.ApplyFilter(FilterEntry::kPlayerDamageSensor));
    EXPECT_EQ(FirstFixture(player).GetFilterData().maskBits, 0x2800);
}

TEST(CollisionFilterTable, AnIndexOutsideTheTableLeavesTheFilterAsItWas) {
    EXPECT_FALSE(CollisionFilterOf(-1).has_value());
    EXPECT_FALSE(CollisionFilterOf(16).has_value());
    Base world;
    Body body;
    BuildHoveringBox(body, b2Vec2(0.0f, 0.0f));
    // Box2D's default filter is category 0x0001 with mask 0xFFFF. Starting from a different one
    // means that a refused index that reset the filter would be noticed below.
    body.ApplyFilter(FilterEntry::kOneLevelBehind);
    EXPECT_FALSE(body.ApplyFilter(16));
    EXPECT_FALSE(body.ApplyFilter(-1));
    EXPECT_EQ(FirstFixture(body).GetFilterData().categoryBits, 0x0020);
    EXPECT_EQ(FirstFixture(body).GetFilterData().maskBits, 0x0020);
}

TEST(CollisionFilterTable, TwoEntriesMeetExactlyWhenEachMaskHoldsTheOthersCategory) {
    // Every pair of entries, each pair overlapping far from the others, stepped once.
    struct Meeting {
        std::int32_t first;
        std::int32_t second;
        // The bodies are held by pointer because a fixture's record keeps the address of its
        // owning Body, and that address must not change when the vector grows.
        std::unique_ptr<Body> a;
        std::unique_ptr<Body> b;
    };
    Base world;
    std::vector<Meeting> meetings;
    for (std::int32_t first = 0; first < 16; ++first) {
        // Starting at first gives 136 pairs, including each entry paired with itself. The rule is
        // symmetric, so the reversed pairs would add nothing.
        for (std::int32_t second = first; second < 16; ++second) {
            Meeting meeting{first, second, std::make_unique<Body>(), std::make_unique<Body>()};
            // The number of pairs so far spaces them out: the first lies at x = 0, the second at x
            // = 10, and so on. A body then has just its own partner within reach.
            const b2Vec2 place(10.0f * static_cast<float>(meetings.size()), 0.0f);
            BuildHoveringBox(*meeting.a, place);
            BuildHoveringBox(*meeting.b, place + b2Vec2(0.5f, 0.0f));
            // One sensor in a pair is enough for Box2D to report the touch without pushing the
            // boxes apart. The filter still applies to sensors.
            FirstFixture(*meeting.a).SetSensor(true);
            // The kinds are separate bits and differ within the pair, so reading exactly 2 from
            // the first body means that it touches its partner.
            meeting.a->SetKind(1);
            meeting.b->SetKind(2);
            meeting.a->ApplyFilter(first);
            meeting.b->ApplyFilter(second);
            meetings.push_back(std::move(meeting));
        }
    }
    StepFrames(world, 1);
    for (const Meeting& meeting : meetings) {
        const auto maskOf = [](std::int32_t entry) {
            return kMasksInEffect[static_cast<std::size_t>(entry)];
        };
        // Both directions are needed. Entries 0 and 3 meet, as 0xA818 holds bit 3 and 0x001B holds
        // bit 0. Entries 14 and 1 do not: 0x0006 holds bit 1, but 0x0018 lacks bit 14.
        const bool expected = (maskOf(meeting.first) & (1u << meeting.second)) != 0 &&
                              (maskOf(meeting.second) & (1u << meeting.first)) != 0;
        EXPECT_EQ(meeting.a->GetTouchingKinds() == 2, expected)
            << "entries " << meeting.first << " and " << meeting.second;
    }
}

// A floor and a box dropped onto it, each with a filter entry or the default filter.
struct Drop {
    const char* name;
    // When empty, ApplyFilter is not called and the body keeps the filter it was built with.
    std::optional<std::int32_t> floorEntry;
    std::optional<std::int32_t> boxEntry;
    bool boxLands;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// Drop.
void PrintTo(const Drop& drop, std::ostream* out) {
    *out << drop.name;
}

class LevelSeparation : public testing::TestWithParam<Drop> {};

TEST_P(LevelSeparation, ABoxDroppedOnAFloorLandsOnlyWhenTheirEntriesMeet) {
    const Drop& drop = GetParam();
    Base world;
    Body floor;
    Tumble::Physics::BuildBoxBody(floor, b2Vec2(0.0f, 0.0f), b2Vec2(5.0f, 0.5f), kFixed, kUpright);
    Body box;
    Tumble::Physics::BuildBoxBody(box, b2Vec2(0.0f, 2.0f), b2Vec2(0.5f, 0.5f), kSolid, kUpright);
    if (drop.floorEntry) {
        floor.ApplyFilter(*drop.floorEntry);
    }
    if (drop.boxEntry) {
        box.ApplyFilter(*drop.boxEntry);
    }
    StepFrames(world, 60);
    const float boxY = box.GetBody()->GetPosition().y;
    if (drop.boxLands) {
        // The floor's top is at 0.5 and the box reaches 0.5 below its centre, so it rests with its
        // centre at about 1.0. The tolerance covers the small gap or overlap that Box2D leaves at
        // a contact.
        EXPECT_NEAR(boxY, 1.0f, 0.05f);
    } else {
        // The floor's underside is at -0.5, so a box below -5 has passed right through and is not
        // merely sinking in.
        EXPECT_LT(boxY, -5.0f);
    }
}

// Box2D's default filter has a full mask and category bit 0, so the other side's mask decides:
// 0x0020 lacks bit 0 and lets such a box fall, and the player body's 0xA818 lacks it too. The name
// function must give a unique name of letters, digits or underscores for each case.
INSTANTIATE_TEST_SUITE_P(
    FilterTable, LevelSeparation,
    testing::Values(
        Drop{"PlayersLevelFloorLetsABodyOneLevelBehindFallThrough", FilterEntry::kPlayerLevel,
             FilterEntry::kOneLevelBehind, false},
        Drop{"OneLevelBehindFloorLetsABodyInThePlayersLevelFallThrough", FilterEntry::kOneLevelBehind,
             FilterEntry::kPlayerLevel, false},
        Drop{"TwoBodiesOneLevelBehindMeet", FilterEntry::kOneLevelBehind, FilterEntry::kOneLevelBehind, true},
        Drop{"TwoBodiesInThePlayersLevelMeet", FilterEntry::kPlayerLevel, FilterEntry::kPlayerLevel, true},
        Drop{"OneAndTwoLevelsBehindNeverMeet", FilterEntry::kTwoLevelsBehind, FilterEntry::kOneLevelBehind,
             false},
        Drop{"ThePlayerStandsOnTheLevelInFrontOfIt", FilterEntry::kInFrontOfPlayer, FilterEntry::kPlayerBody,
             true},
        Drop{"ThePlayerStandsOnItsOwnLevel", FilterEntry::kPlayerLevel, FilterEntry::kPlayerBody, true},
        Drop{"ThePlayerFallsThroughTheLevelBehindIt", FilterEntry::kOneLevelBehind, FilterEntry::kPlayerBody,
             false},
        Drop{"ThePlayersLowerSensorEntryMeetsItsOwnLevel", FilterEntry::kPlayerLevel,
             FilterEntry::kPlayerLowerSensor, true},
        Drop{"ADefaultFilterBodyLandsOnThePlayersLevel", FilterEntry::kPlayerLevel, std::nullopt, true},
        Drop{"ADefaultFilterBodyFallsThroughTheLevelBehind", FilterEntry::kOneLevelBehind, std::nullopt,
             false},
        Drop{"ThePlayerNeverMeetsADefaultFilterBody", std::nullopt, FilterEntry::kPlayerBody, false},
        Drop{"TwoDefaultFilterBodiesMeet", std::nullopt, std::nullopt, true},
        Drop{"AnEnemyMeetsThePlayer", FilterEntry::kEnemy, FilterEntry::kPlayerBody, true},
        Drop{"AnEnemyFallsThroughTheTerrain", FilterEntry::kPlayerLevel, FilterEntry::kEnemy, false}),
    [](const testing::TestParamInfo<Drop>& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
