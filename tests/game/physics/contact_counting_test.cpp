/*
 * Checks how touching fixtures are counted while a Box2D world runs. Each fixture carries a record
 * that maps the kind of the other side to a number of contacts, along with the latest other
 * fixture and contact point; a body's touching kinds summarise these records. Contacts begin and
 * end inside a world step, so the tests place or move bodies, step, and then read the records.
 * Destroying a body or changing its kind has to correct the partner's record at once, without a
 * step. The records refer to bodies and fixtures by address, which is why those references must be
 * cleared when a body goes.
 */
#include "game/physics/body.hpp"
#include "game/physics/body_builders.hpp"
#include "game/physics/body_fixture.hpp"
#include "game/physics/contact_kind.hpp"
#include "game/physics/shape_builders.hpp"
#include "game/physics/world_base.hpp"
#include "physics_test_bodies.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace PhysicsTest;
using Tumble::Physics::BodyFixture;
using Tumble::Physics::World::Base;
namespace ContactKind = Tumble::Physics::ContactKind;
using testing::Contains;
using testing::IsEmpty;
using testing::Key;
using testing::Not;
using testing::Pair;

// The player's damage sensor with two enemies pressed against it.
struct PlayerBetweenTwoEnemies : testing::Test {
    PlayerBetweenTwoEnemies() {
        BuildHoveringBox(player, b2Vec2(0.0f, 50.0f));
        // As a sensor the player is not pushed by the enemies, so all three stay in place during
        // the step.
        FirstFixture(player).SetSensor(true);
        player.SetKind(ContactKind::kPlayer);
        BuildHoveringBox(leftEnemy, b2Vec2(-0.8f, 50.0f));
        leftEnemy.SetKind(ContactKind::kEnemy);
        BuildHoveringBox(rightEnemy, b2Vec2(0.8f, 50.0f));
        rightEnemy.SetKind(ContactKind::kEnemy);
        StepFrames(world, 1);
    }

    // Returns a reference, so each call sees the counts as they are now and not a copy from setup.
    const Tumble::Physics::ContactRecord& PlayerRecord() const { return player.GetFixture(0)->record; }

    // Declared before the bodies, so it is constructed first and destroyed last.
    Base world;
    Body player;
    Body leftEnemy;
    Body rightEnemy;
};

TEST_F(PlayerBetweenTwoEnemies, TwoEnemiesOnOneFixtureCountTwo) {
    EXPECT_THAT(PlayerRecord().touching, Contains(Pair(ContactKind::kEnemy, 2)));
    EXPECT_EQ(player.GetTouchingKinds(), ContactKind::kEnemy);
    // The count belongs to the fixture that holds the record: the player counts both enemies,
    // while each enemy counts the player once.
    EXPECT_THAT(leftEnemy.GetFixture(0)->record.touching, Contains(Pair(ContactKind::kPlayer, 1)));
    EXPECT_THAT(rightEnemy.GetFixture(0)->record.touching, Contains(Pair(ContactKind::kPlayer, 1)));
}

TEST_F(PlayerBetweenTwoEnemies, EnemiesLeavingOneAtATimeDropTheCountOneAtATime) {
    SendAway(leftEnemy);
    // Moving a body does not end its contact straight away. Box2D finds out during the next step,
    // so the counts are read after it.
    StepFrames(world, 1);
    EXPECT_THAT(PlayerRecord().touching, Contains(Pair(ContactKind::kEnemy, 1)));
    EXPECT_EQ(player.GetTouchingKinds(), ContactKind::kEnemy);
    EXPECT_THAT(leftEnemy.GetFixture(0)->record.touching, IsEmpty());

    SendAway(rightEnemy);
    StepFrames(world, 1);
    EXPECT_THAT(PlayerRecord().touching, IsEmpty());
    EXPECT_EQ(player.GetTouchingKinds(), 0);
}

TEST_F(PlayerBetweenTwoEnemies, AnEnemyDestroyedWhileTouchingIsNoLongerCounted) {
    // No step follows, because Box2D ends the touching contacts of a body while destroying it. The
    // count goes from 2 to 1 here and to nothing with the second enemy.
    leftEnemy.Destroy();
    EXPECT_THAT(PlayerRecord().touching, Contains(Pair(ContactKind::kEnemy, 1)));
    rightEnemy.Destroy();
    EXPECT_EQ(player.GetTouchingKinds(), 0);
}

TEST_F(PlayerBetweenTwoEnemies, TheOtherFixtureOfTheLatestContactIsForgottenWhenItsBodyGoes) {
    // Which enemy comes last depends on the order in which Box2D reports the contacts, so either
    // is accepted. After the Destroy below, this pointer dangles and must not be followed.
    const b2Fixture* enemyFixture = PlayerRecord().lastOther;
    ASSERT_TRUE(enemyFixture == &FirstFixture(leftEnemy) || enemyFixture == &FirstFixture(rightEnemy));
    Body& thatEnemy = enemyFixture == &FirstFixture(leftEnemy) ? leftEnemy : rightEnemy;
    thatEnemy.Destroy();
    // The field becomes null although the other enemy is still touching; it does not fall back to
    // a remaining contact.
    EXPECT_EQ(PlayerRecord().lastOther, nullptr);
}

TEST_F(PlayerBetweenTwoEnemies, TheOtherFixtureOfTheLatestContactNamesItsBody) {
    // RecordOf leads from a bare Box2D fixture to its record, and the record's owner leads on to
    // the body.
    const Tumble::Physics::ContactRecord* enemyRecord = Tumble::Physics::RecordOf(PlayerRecord().lastOther);
    ASSERT_NE(enemyRecord, nullptr);
    EXPECT_TRUE(enemyRecord->owner == &leftEnemy || enemyRecord->owner == &rightEnemy);
    EXPECT_EQ(enemyRecord->kind, ContactKind::kEnemy);
}

TEST_F(PlayerBetweenTwoEnemies, AKindChangedWhileTouchingEndsUnderTheNewKind) {
    // The partner's counts are moved at once, from two enemies to one enemy and one item.
    // Otherwise the later end, reported as an item, would find nothing to drop and an enemy would
    // stay counted for good.
    leftEnemy.SetKind(ContactKind::kItem);
    EXPECT_THAT(PlayerRecord().touching, Contains(Pair(ContactKind::kEnemy, 1)));
    EXPECT_THAT(PlayerRecord().touching, Contains(Pair(ContactKind::kItem, 1)));

    SendAway(leftEnemy);
    SendAway(rightEnemy);
    StepFrames(world, 1);
    EXPECT_THAT(PlayerRecord().touching, IsEmpty());
}

TEST(ContactCounting, FixturesOfOneBodyNeverCountEachOther) {
    Base world;
    Body body;
    BuildHoveringBox(body, b2Vec2(0.0f, 50.0f));
    auto overlapping = std::make_unique<BodyFixture>();
    // The circle overlaps the body's own box. Box2D makes no contacts between fixtures of the same
    // body, so neither may count the other.
    Tumble::Physics::MakeCircle(*overlapping, b2Vec2(0.2f, 0.0f), 0.6f, kSolid);
    body.AddFixture(std::move(overlapping));
    body.SetKind(ContactKind::kEnemy);
    Body item;
    BuildHoveringBox(item, b2Vec2(0.0f, 50.5f));
    item.SetKind(ContactKind::kItem);
    StepFrames(world, 1);

    for (const auto& holder : body.GetFixtures()) {
        EXPECT_THAT(holder->record.touching, Not(Contains(Key(ContactKind::kEnemy))));
        EXPECT_THAT(holder->record.touching, Contains(Pair(ContactKind::kItem, 1)));
    }
    // Counting is per pair of fixtures, not per body: the item touches the box and the circle of
    // one body and so counts two.
    EXPECT_THAT(item.GetFixture(0)->record.touching, Contains(Pair(ContactKind::kEnemy, 2)));
}

TEST(ContactCounting, AContactPointAtTheWorldOriginIsAPointNotAnotherContact) {
    // Two equal circles pressed together symmetrically about the origin meet exactly at (0, 0).
    Base world;
    Body left;
    Body right;
    // The centres are 1.5 apart with radii of 1, so the circles overlap. The left one reaches x =
    // 0.25 and the right one x = -0.25, and Box2D places the point halfway, at exactly 0.
    Tumble::Physics::BuildCircleBody(left, b2Vec2(-0.75f, 0.0f), 1.0f, kSolid, kUpright);
    Tumble::Physics::BuildCircleBody(right, b2Vec2(0.75f, 0.0f), 1.0f, kSolid, kUpright);
    left.GetBody()->SetGravityScale(0.0f);
    right.GetBody()->SetGravityScale(0.0f);
    left.SetKind(ContactKind::kEnemy);
    right.SetKind(ContactKind::kItem);
    StepFrames(world, 1);

    const auto& leftRecord = left.GetFixture(0)->record;
    // The flag has to say whether a point exists, since (0, 0) is a valid point and cannot double
    // as "none".
    ASSERT_TRUE(leftRecord.hasPoint);
    EXPECT_EQ(leftRecord.lastPoint, b2Vec2(0.0f, 0.0f));
    EXPECT_THAT(leftRecord.touching, Contains(Pair(ContactKind::kItem, 1)));
    SendAway(right);
    StepFrames(world, 1);
    EXPECT_THAT(leftRecord.touching, IsEmpty());
    EXPECT_THAT(right.GetFixture(0)->record.touching, IsEmpty());
}

TEST(ContactCounting, ABoxLandingGetsTheContactPointOnTheGround) {
    Base world;
    Body ground;
    Tumble::Physics::BuildBoxBody(ground, b2Vec2(0.0f, 0.0f), b2Vec2(10.0f, 1.0f), kFixed, kUpright);
    ground.SetKind(ContactKind::kGround);
    Body box;
    Tumble::Physics::BuildBoxBody(box, b2Vec2(0.0f, 3.0f), b2Vec2(0.5f, 0.5f), kSolid, kUpright);
    box.SetKind(ContactKind::kEnemy);
    StepFrames(world, 30);

    const auto& boxRecord = box.GetFixture(0)->record;
    EXPECT_EQ(box.GetTouchingKinds(), ContactKind::kGround);
    ASSERT_TRUE(boxRecord.hasPoint);
    // The ground's top is at y = 1. The point is one of the box's lower corners, so its x may be
    // near -0.5 or 0.5.
    EXPECT_NEAR(boxRecord.lastPoint.y, 1.0f, 0.05f);
    EXPECT_NEAR(boxRecord.lastPoint.x, 0.0f, 0.51f);
    EXPECT_EQ(boxRecord.lastOther, &FirstFixture(ground));
    EXPECT_TRUE(ground.GetFixture(0)->record.hasPoint);
    EXPECT_EQ(ground.GetFixture(0)->record.lastOther, &FirstFixture(box));
    // A box flat on the ground rests on two manifold points, kept in this step's list.
    ASSERT_EQ(world.GetContactPointCount(), 2);
    for (const auto& point : world.GetContactPoints()) {
        // Squared because the normal may point up or down, depending on which fixture Box2D takes
        // as the first.
        EXPECT_NEAR(point.normal.y * point.normal.y, 1.0f, 1e-4f);
        // The box has landed before the last step, so its points are carried over from the step
        // before and not newly added.
        EXPECT_EQ(point.pointState, b2_persistState);
    }
}

} // namespace
