/*
 * Checks the physics world's step, its ground anchor, the choice of world that bodies are built in
 * and the cap on contact points. The body builders take no world, so a body lands in the current
 * one, and each test creates its Base before it builds anything. Locals are destroyed in reverse
 * order, so bodies declared after a world go before it does. Touches and contact points are read
 * from the fixtures' records after a step.
 */
#include "game/physics/world_base.hpp"

#include "game/physics/body.hpp"
#include "game/physics/body_builders.hpp"
#include "game/physics/contact_kind.hpp"
#include "physics_test_bodies.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace PhysicsTest;
using Tumble::Physics::World::Base;
using Tumble::Physics::World::kMaxContactPoints;

TEST(PhysicsWorld, GravityPullsDownAtTenMetresPerSecondSquared) {
    Base world;
    EXPECT_EQ(world.GetWorld().GetGravity(), b2Vec2(0.0f, -10.0f));
    Body box;
    Tumble::Physics::BuildBoxBody(box, b2Vec2(0.0f, 100.0f), b2Vec2(0.5f, 0.5f), kSolid, kUpright);
    StepFrames(world, 30);
    // Thirty steps of 1/30 s make one second, hence 10 m/s downwards. The box falls only about 5 m
    // from its height of 100, so nothing stops it; the tolerance covers the rounding of thirty
    // additions.
    EXPECT_NEAR(box.GetBody()->GetLinearVelocity().y, -10.0f, 1e-3f);
}

TEST(PhysicsWorld, EachStepAdvancesOneThirtiethOfASecondAndIsCounted) {
    Base world;
    Body box;
    Tumble::Physics::BuildBoxBody(box, b2Vec2(0.0f, 100.0f), b2Vec2(0.5f, 0.5f), kSolid, kUpright);
    EXPECT_EQ(world.GetStepCount(), 0);
    world.Step(30.0f);
    EXPECT_EQ(world.GetStepCount(), 1);
    // Step takes a rate in steps per second, not a duration: 30 gives 1/30 s and so a change of 10
    // / 30 = 0.333 m/s.
    EXPECT_NEAR(box.GetBody()->GetLinearVelocity().y, -10.0f / 30.0f, 1e-5f);
    StepFrames(world, 4);
    EXPECT_EQ(world.GetStepCount(), 5);
}

TEST(PhysicsWorld, AStepWithoutPositiveTimeMovesNothingAndIsNotCounted) {
    Base world;
    Body box;
    Tumble::Physics::BuildBoxBody(box, b2Vec2(0.0f, 100.0f), b2Vec2(0.5f, 0.5f), kSolid, kUpright);
    testing::internal::CaptureStderr();
    world.Step(0.0f);
    world.Step(-30.0f);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("steps per second"), std::string::npos);
    EXPECT_EQ(world.GetStepCount(), 0);
    EXPECT_EQ(box.GetBody()->GetPosition(), b2Vec2(0.0f, 100.0f));
    EXPECT_EQ(box.GetBody()->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
}

TEST(PhysicsWorld, TheAnchorIsAStaticSensorAtTheOriginThatMeetsNothing) {
    Base world;
    Body& anchor = world.GetGroundBody();
    ASSERT_NE(anchor.GetBody(), nullptr);
    EXPECT_EQ(anchor.GetBody()->GetType(), b2_staticBody);
    EXPECT_EQ(anchor.GetBody()->GetPosition(), b2Vec2(0.0f, 0.0f));
    ASSERT_EQ(anchor.GetFixtures().size(), 1u);
    const b2Fixture& fixture = FirstFixture(anchor);
    EXPECT_TRUE(fixture.IsSensor());
    EXPECT_FLOAT_EQ(fixture.GetShape()->m_radius, 0.001f);

    // A box dropped straight through the origin never learns of it.
    Body box;
    Tumble::Physics::BuildBoxBody(box, b2Vec2(0.0f, 3.0f), b2Vec2(0.5f, 0.5f), kSolid, kUpright);
    box.SetKind(Tumble::Physics::ContactKind::kEnemy);
    // 45 steps are 1.5 s, in which the box falls about 11.5 m, from 3 to about -8.5. The record is
    // read after every step because a touch that began and ended on the way would no longer be
    // listed at the end.
    for (int frame = 0; frame < 45; ++frame) {
        world.Step(kFrameRate);
        ASSERT_TRUE(box.GetFixture(0)->record.touching.empty()) << "frame " << frame;
        ASSERT_EQ(box.GetFixture(0)->record.lastOther, nullptr);
    }
    EXPECT_LT(box.GetBody()->GetPosition().y, -3.0f);
    EXPECT_TRUE(anchor.GetFixture(0)->record.touching.empty());
}

TEST(PhysicsWorld, TheFirstWorldIsTheOneBodiesAreBuiltInUntilItGoes) {
    EXPECT_EQ(Base::CurrentWorld(), nullptr);
    auto stage = std::make_unique<Base>();
    EXPECT_EQ(Base::CurrentWorld(), &stage->GetWorld());
    {
        Base second;
        EXPECT_EQ(Base::CurrentWorld(), &stage->GetWorld());
        EXPECT_EQ(second.GetGroundBody().GetWorld(), &second.GetWorld());
    }
    Body body;
    ASSERT_TRUE(Tumble::Physics::BuildCircleBody(body, b2Vec2(0.0f, 0.0f), 1.0f, kSolid, kUpright));
    EXPECT_EQ(body.GetWorld(), &stage->GetWorld());
    // The body has to leave its world while that world exists: it was declared after the stage but
    // would otherwise outlive the reset below, and a b2World frees its bodies' memory when it is
    // destroyed.
    body.Destroy();
    stage.reset();
    EXPECT_EQ(Base::CurrentWorld(), nullptr);
}

// More boxes resting on one floor than the step's list of contact points can hold.
TEST(PhysicsWorld, ContactPointsStopAtTheCapButEveryRecordStillGetsItsPoint) {
    constexpr int kBoxCount = 1100; // two points each: 2200 points
    Base world;
    Body floor;
    Tumble::Physics::BuildBoxBody(floor, b2Vec2(0.0f, -1.0f), b2Vec2(2.0f * kBoxCount, 1.0f), kFixed,
                                  kUpright);
    std::vector<std::unique_ptr<Body>> boxes;
    // Boxes 1 wide stand 3 apart, from x = -2199 to 1098, so they rest on the floor without
    // touching each other. The floor spans -2200 to 2200 and its top is at 0, level with their
    // undersides.
    for (int i = 0; i < kBoxCount; ++i) {
        auto box = std::make_unique<Body>();
        Tumble::Physics::BuildBoxBody(*box,
                                      b2Vec2(-2.0f * kBoxCount + 1.0f + 3.0f * static_cast<float>(i), 0.5f),
                                      b2Vec2(0.5f, 0.5f), kSolid, kUpright);
        boxes.push_back(std::move(box));
    }
    StepFrames(world, 3);
    EXPECT_EQ(world.GetContactPointCount(), kMaxContactPoints);
    EXPECT_EQ(world.GetContactPoints().size(), static_cast<std::size_t>(kMaxContactPoints));
    for (const auto& box : boxes) {
        // Boxes whose points no longer fitted in the list are included here, so the records cannot
        // depend on it.
        ASSERT_TRUE(box->GetFixture(0)->record.hasPoint);
        ASSERT_NEAR(box->GetFixture(0)->record.lastPoint.y, 0.0f, 0.05f);
    }
    // The next step starts a fresh list.
    boxes.clear();
    world.Step(kFrameRate);
    EXPECT_EQ(world.GetContactPointCount(), 0);
}

} // namespace
