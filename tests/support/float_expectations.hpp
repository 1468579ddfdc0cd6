#pragma once

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

// Results of float arithmetic (transforms, skinning, outlines) are compared within one tolerance.
inline constexpr float kTolerance = 1e-5f;
inline constexpr float kPi = 3.14159265f;

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}
