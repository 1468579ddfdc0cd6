/*
 * Hangs a dynamic ball from a fixed point by a distance joint and checks the rope's length in
 * motion, the joint record, and what is left of that record when the joint, a body or the world
 * goes first. The fixture builds both bodies but not the rope, so a test decides when JoinBodies
 * runs. A rope can end through ReleaseJoint, deletion of its record, or destruction of a body or
 * world; the record's pointer and the world's joint count show the result.
 */
#include "game/physics/body_joint.hpp"

#include "game/physics/body.hpp"
#include "game/physics/body_builders.hpp"
#include "game/physics/world_base.hpp"
#include "physics_test_bodies.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

namespace {

using namespace PhysicsTest;
using Tumble::Physics::BodyJoint;
using Tumble::Physics::JoinBodies;
using Tumble::Physics::ReleaseJoint;
using Tumble::Physics::World::Base;

// JoinBodies takes no length: the rope is as long as the bodies are apart when they are joined, so
// this starting distance is also the length the tests expect.
constexpr float kRopeLength = 5.0f;
// The pendulum's ball: heavy, a little bouncy.
constexpr Tumble::Physics::FixtureMaterial kBall{1000.0f, 1.0f, 0.0f};

// A fixed point with a ball hanging sideways from it on a rope.
struct Pendulum : testing::Test {
    // Both centres start at height 20, so the rope begins horizontal and the ball has a full
    // quarter circle to swing down.
    Pendulum() {
        Tumble::Physics::BuildCircleBody(anchor, b2Vec2(0.0f, 20.0f), 0.1f, kFixed, kUpright);
        Tumble::Physics::BuildCircleBody(ball, b2Vec2(kRopeLength, 20.0f), 0.5f, kBall, kUpright);
    }

    float RopeLength() const {
        return b2Distance(anchor.GetBody()->GetPosition(), ball.GetBody()->GetPosition());
    }

    // Declared before the bodies: the builders need a living world, and members are destroyed in
    // reverse order, so the bodies leave the world before it ends.
    Base world;
    Body anchor;
    Body ball;
};

struct Push {
    const char* name;
    b2Vec2 velocity;
};

void PrintTo(const Push& push, std::ostream* out) {
    *out << push.name;
}

// Pendulum already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PendulumPush : public Pendulum, public testing::WithParamInterface<Push> {};

TEST_P(PendulumPush, TheRopeNeitherStretchesNorShrinks) {
    const std::unique_ptr<BodyJoint> rope = JoinBodies(ball, anchor);
    ASSERT_NE(rope, nullptr);
    ball.GetBody()->SetLinearVelocity(GetParam().velocity);
    float lowest = ball.GetBody()->GetPosition().y;
    // The length is checked after every step, because a rope that stretched and sprang back would
    // pass a single check at the end.
    for (int frame = 0; frame < 300; ++frame) {
        world.Step(kFrameRate);
        ASSERT_NEAR(RopeLength(), kRopeLength, 0.02f) << "frame " << frame;
        // A ball that never moved would keep its distance too; the lowest height reached tells the
        // two apart, with 20 - 5 = 15 expected.
        lowest = std::min(lowest, ball.GetBody()->GetPosition().y);
    }
    // It did swing: at the bottom the ball hangs a rope's length below the fixed point.
    EXPECT_NEAR(lowest, 20.0f - kRopeLength, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(BodyJoint, PendulumPush,
                         testing::Values(Push{"LetGo", b2Vec2(0.0f, 0.0f)},
                                         Push{"PushedAway", b2Vec2(8.0f, 0.0f)},
                                         Push{"PushedTowardsTheFixedPoint", b2Vec2(-8.0f, 0.0f)},
                                         Push{"ThrownUp", b2Vec2(0.0f, 12.0f)}),
                         [](const testing::TestParamInfo<Push>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST_F(Pendulum, TheJointRecordNamesBothBodiesAndLetsThemCollide) {
    const std::unique_ptr<BodyJoint> rope = JoinBodies(ball, anchor);
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(rope->bodyA, &ball);
    EXPECT_EQ(rope->bodyB, &anchor);
    ASSERT_NE(rope->joint, nullptr);
    EXPECT_EQ(rope->joint->GetType(), e_distanceJoint);
    // Box2D turns collision between joined bodies off by default, so the joint has to be made with
    // it switched on.
    EXPECT_TRUE(rope->joint->GetCollideConnected());
    EXPECT_EQ(world.GetWorld().GetJointCount(), 1);
}

TEST_F(Pendulum, AReleasedBallFallsFree) {
    std::unique_ptr<BodyJoint> rope = JoinBodies(ball, anchor);
    StepFrames(world, 10);
    ReleaseJoint(rope.get());
    EXPECT_EQ(rope->joint, nullptr);
    EXPECT_EQ(world.GetWorld().GetJointCount(), 0);
    // The record outlives its joint, so a second release finds a null pointer and must do nothing,
    // as must a release of no record.
    ReleaseJoint(rope.get());
    ReleaseJoint(nullptr);
    StepFrames(world, 30);
    EXPECT_GT(RopeLength(), kRopeLength + 1.0f);
}

TEST_F(Pendulum, DeletingTheRecordReleasesTheJoint) {
    JoinBodies(ball, anchor).reset();
    EXPECT_EQ(world.GetWorld().GetJointCount(), 0);
}

TEST_F(Pendulum, DestroyingAJoinedBodyClearsTheRecordSoReleasingLaterIsSafe) {
    std::unique_ptr<BodyJoint> rope = JoinBodies(ball, anchor);
    // Box2D destroys a body's joints along with the body, which would leave the record pointing at
    // freed memory if it were not cleared.
    ball.Destroy();
    EXPECT_EQ(rope->joint, nullptr);
    ReleaseJoint(rope.get());
    // The pendulum rebuilds its ball and ties it again.
    Tumble::Physics::BuildCircleBody(ball, b2Vec2(0.0f, 20.0f - kRopeLength), 0.5f, kBall, kUpright);
    // The assignment deletes the old record after the new joint exists; a count of one shows that
    // this deletion leaves the new joint alone.
    rope = JoinBodies(ball, anchor);
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(world.GetWorld().GetJointCount(), 1);
}

TEST_F(Pendulum, ARecordOutlivingTheWorldForgetsItsJoint) {
    std::unique_ptr<BodyJoint> rope;
    Body fixedPoint;
    Body weight;
    auto ownWorld = std::make_unique<Base>();
    Tumble::Physics::BuildBodyIn(ownWorld->GetWorld(), fixedPoint, kUpright, b2Vec2(0.0f, 0.0f), 0.0f);
    Tumble::Physics::BuildBodyIn(ownWorld->GetWorld(), weight, kUpright, b2Vec2(1.0f, 0.0f), 1.0f);
    rope = JoinBodies(weight, fixedPoint);
    ASSERT_NE(rope, nullptr);
    // Ending a world that still holds bodies writes a message to stderr; it is expected here, so
    // it is captured and dropped.
    testing::internal::CaptureStderr();
    ownWorld.reset();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(rope->joint, nullptr);
    EXPECT_EQ(weight.GetBody(), nullptr);
    EXPECT_EQ(fixedPoint.GetBody(), nullptr);
}

TEST_F(Pendulum, UnbuiltSameOrForeignBodiesAreNotJoined) {
    Body unbuilt;
    EXPECT_EQ(JoinBodies(ball, unbuilt), nullptr);
    EXPECT_EQ(JoinBodies(ball, ball), nullptr);
    // A Box2D joint can only tie bodies of the same world, so a body from a second living world
    // has to be refused.
    Base otherWorld;
    Body foreign;
    Tumble::Physics::BuildBodyIn(otherWorld.GetWorld(), foreign, kUpright, b2Vec2(0.0f, 0.0f), 0.0f);
    EXPECT_EQ(JoinBodies(ball, foreign), nullptr);
    EXPECT_EQ(world.GetWorld().GetJointCount(), 0);
}

TEST_F(Pendulum, TheWorldsAnchorBodyCanHoldARope) {
    const std::unique_ptr<BodyJoint> rope = JoinBodies(ball, world.GetGroundBody());
    ASSERT_NE(rope, nullptr);
    // The world's own body sits at the origin, so the rope from (5, 20) is about 20.6 long.
    const float length = b2Distance(b2Vec2(0.0f, 0.0f), ball.GetBody()->GetPosition());
    StepFrames(world, 60);
    EXPECT_NEAR(b2Distance(b2Vec2(0.0f, 0.0f), ball.GetBody()->GetPosition()), length, 0.05f);
}

} // namespace
