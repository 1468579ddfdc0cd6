#include "engine/graphics/skin_bound.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

// A skinned model beyond the screen's edges goes undrawn only when none of it can show.
namespace {

using Karst::DirectX::Animation::BoundOf;
using Karst::DirectX::Animation::MayBeSeen;
using Karst::DirectX::Animation::SkinBound;

/// The game's camera: 10 units back from the origin, looking along +z, a quarter of pi wide,
/// the screen 4:3, depth 0 at the near plane as the game's projection has it.
glm::mat4 GameViewProjection() {
    const glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f, 0.0f, -10.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::mat4 projection = glm::perspectiveLH_ZO(0.7853982f, 4.0f / 3.0f, 1.0f, 1000.0f);
    return projection * view;
}

/// A unit sphere of points about the origin, weights sane.
SkinBound UnitBound() {
    const std::vector<glm::vec3> points{{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    return BoundOf(points, true);
}

glm::mat4 At(float x, float y, float z) { return glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z)); }

TEST(SkinBound, WhatTheBonesPutInViewOrAcrossItsEdgesCountsAsSeen) {
    const glm::mat4 viewProjection = GameViewProjection();
    // At the origin the view is about 8.3 units high and 11 wide.
    struct Case {
        const char* name;
        std::vector<glm::mat4> bones;
        bool seen;
    };
    const std::vector<Case> cases{
        {"in the middle", {At(0, 0, 0)}, true},
        {"straddling the right edge", {At(6.0f, 0, 0)}, true},
        {"just past the right edge, its side still in", {At(6.2f, 0, 0)}, true},
        {"well right of the view", {At(20.0f, 0, 0)}, false},
        {"well above the view", {At(0, 15.0f, 0)}, false},
        {"behind the eye", {At(0, 0, -30.0f)}, false},
        {"far off, but one of its bones reaches into view", {At(40.0f, 0, 0), At(0, 0, 0)}, true},
        {"off to the side, grown until it reaches in", {glm::scale(At(20.0f, 0, 0), glm::vec3(16.0f))}, true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(MayBeSeen(UnitBound(), testCase.bones, viewProjection), testCase.seen);
    }
}

TEST(SkinBound, WithoutAHoldingBoundOrWithBrokenNumbersTheModelIsAlwaysDrawn) {
    const glm::mat4 farAway = At(500.0f, 0, 0);
    const std::vector<glm::vec3> points{{-1, 0, 0}, {1, 0, 0}};
    EXPECT_TRUE(MayBeSeen(BoundOf(points, false), std::array{farAway}, GameViewProjection())) << "weights not sane";
    EXPECT_TRUE(MayBeSeen(SkinBound{}, std::array{farAway}, GameViewProjection())) << "no vertices";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(MayBeSeen(UnitBound(), std::array{At(nan, 0, 0)}, GameViewProjection())) << "a bone at no place";
}

} // namespace
