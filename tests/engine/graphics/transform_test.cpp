#include "engine/graphics/transform.hpp"
#include "tests/support/float_expectations.hpp"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using Karst::Interface::Transform;

/// Where the transform sends a point, in the engine's row-vector order (p × world).
glm::vec3 Apply(const Transform& transform, const glm::vec3& point) {
    return glm::vec3(transform.world * glm::vec4(point, 1.0f));
}

TEST(Transform, AQuarterYawTurnsTheModelsFrontFromPlusZToPlusX) {
    // The rotation the run states give the player to face left.
    Transform transform;
    transform.SetRotation({0.0f, kPi / 2, 0.0f});
    ExpectNear(Apply(transform, {0, 0, 1}), {1, 0, 0});
    ExpectNear(Apply(transform, {1, 0, 0}), {0, 0, -1});
    ExpectNear(Apply(transform, {0, 1, 0}), {0, 1, 0});
    // The matrix as written out by hand: row x = (cos, 0, -sin), row z = (sin, 0, cos).
    EXPECT_NEAR(transform.world[0][0], 0.0f, kTolerance);
    EXPECT_NEAR(transform.world[0][2], -1.0f, kTolerance);
    EXPECT_NEAR(transform.world[2][0], 1.0f, kTolerance);
}

TEST(Transform, TheFirstComponentRollsInTheScreenPlane) {
    Transform transform;
    transform.SetRotation({kPi / 2, 0.0f, 0.0f});
    ExpectNear(Apply(transform, {1, 0, 0}), {0, 1, 0});
    ExpectNear(Apply(transform, {0, 0, 1}), {0, 0, 1});
}

TEST(Transform, RollComesFirstThenPitchThenYaw) {
    Transform transform;
    transform.SetRotation({kPi / 2, kPi / 2, kPi / 2}); // roll, yaw, pitch
    // x --roll--> y --pitch about x--> z --yaw about y--> x
    ExpectNear(Apply(transform, {1, 0, 0}), {1, 0, 0});
}

TEST(Transform, RotationKeepsPositionAndScale) {
    Transform transform;
    transform.SetPosition({3, 4, 5});
    transform.SetScale(2, 2, 2);
    transform.SetRotation({0.0f, kPi, 0.0f});
    ExpectNear(transform.Position(), {3, 4, 5});
    ExpectNear(Apply(transform, {1, 0, 0}), {3 - 2, 4, 5});
}

TEST(Transform, SetScaleReplacesTheScaleAndKeepsRotationAndPosition) {
    Transform transform;
    transform.SetRotation({kPi / 2, 0.0f, 0.0f});
    transform.SetPosition({-1, 2, 0});
    transform.SetScale(3, 1, 1);
    transform.SetScale(0.5f, 2, 4);
    EXPECT_EQ(transform.scale, glm::vec3(0.5f, 2, 4));
    ExpectNear(transform.Position(), {-1, 2, 0});
    ExpectNear(Apply(transform, {1, 0, 0}) - transform.Position(), {0, 0.5f, 0});
    ExpectNear(Apply(transform, {0, 1, 0}) - transform.Position(), {-2, 0, 0});
    ExpectNear(Apply(transform, {0, 0, 1}) - transform.Position(), {0, 0, 4});
}

} // namespace
