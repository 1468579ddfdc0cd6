/*
 * Drives the camera manager over a headless device of 1024 by 768 and checks its matrices and its
 * shake. The tests write eye and lookAt directly; Update then turns them into view and projection
 * and hands both to the device. AddShake queues frames, and an Update uses one up by shifting both
 * points. Screen positions are checked with Math::Project, which takes the same matrices and the
 * device's viewport.
 */
#include "engine/graphics/camera_manager.hpp"
#include "engine/graphics/device_manager.hpp"
#include "engine/graphics/matrix_math.hpp"
#include "engine/platform/headless_render_device.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using CameraManager = Karst::DirectX::Camera::Manager;

class Camera : public ::testing::Test {
protected:
    void SetUp() override {
        // The context is static and shared between tests, so the size is written afresh before the
        // device is adopted.
        Karst::DirectX::Manager::context.screenWidth = 1024;
        Karst::DirectX::Manager::context.screenHeight = 768;
        devices = std::make_unique<Karst::DirectX::Manager>();
        devices->AdoptDevice(std::make_unique<Karst::Platform::HeadlessRenderDevice>(1024, 768));
        camera.Init();
    }

    // Declared before the camera, so the device manager is destroyed after it.
    std::unique_ptr<Karst::DirectX::Manager> devices;
    CameraManager camera;
};

TEST_F(Camera, StartsBehindAndAboveTheOriginLookingAtIt) {
    EXPECT_EQ(camera.eye, glm::vec3(0, 3, -10));
    EXPECT_EQ(camera.lookAt, glm::vec3(0, 0, 0));
    EXPECT_EQ(camera.up, glm::vec3(0, 1, 0));
    EXPECT_EQ(camera.shakeFrames, 0);
}

TEST_F(Camera, UpdateHandsViewAndProjectionToTheDevice) {
    // Away from the origin, so that the view matrix holds a real translation.
    camera.eye = {5, 6, -20};
    camera.lookAt = {5, 6, 0};
    camera.Update();
    const auto* device = Karst::DirectX::Manager::context.device;
    EXPECT_EQ(device->GetTransform(Karst::Platform::TransformKind::View), camera.view);
    EXPECT_EQ(device->GetTransform(Karst::Platform::TransformKind::Projection), camera.projection);
    // The look-at point lands in the middle of the back buffer.
    const glm::vec3 centre = Karst::DirectX::Math::Project(camera.lookAt, device->GetViewport(), camera.projection,
                                                           camera.view, glm::mat4(1.0f));
    EXPECT_NEAR(centre.x, 512.0f, 1e-3);
    EXPECT_NEAR(centre.y, 384.0f, 1e-3);
}

TEST_F(Camera, ProjectionIsLeftHandedWithDepthZeroAtNearAndOneAtFar) {
    // With the eye at the origin looking along +z, a point's world z is its view depth, so z 1 and
    // z 1000 lie on the near and far planes themselves.
    camera.eye = {0, 0, 0};
    camera.lookAt = {0, 0, 1};
    camera.Update();
    const auto& viewport = Karst::DirectX::Manager::context.device->GetViewport();
    const auto depthAt = [&](float z) {
        return Karst::DirectX::Math::Project({0, 0, z}, viewport, camera.projection, camera.view, glm::mat4(1.0f)).z;
    };
    EXPECT_NEAR(depthAt(1.0f), 0.0f, 1e-6);
    EXPECT_NEAR(depthAt(1000.0f), 1.0f, 1e-5);
    // Right in the world is right on screen, up is up.
    const glm::vec3 right =
        Karst::DirectX::Math::Project({1, 1, 10}, viewport, camera.projection, camera.view, glm::mat4(1.0f));
    EXPECT_GT(right.x, 512.0f);
    // Screen y grows downwards, so higher in the world means a smaller value.
    EXPECT_LT(right.y, 384.0f);
}

TEST_F(Camera, ShakeMovesEyeAndLookAtTogetherBySineSteps) {
    camera.eye = {0, 0, -10};
    camera.lookAt = {0, 0, 0};
    // The direction is brought to length 1, so its 5 does not enlarge the amplitude of 2.
    camera.AddShake(3, 2.0f, {0, 0, 5});
    EXPECT_EQ(camera.shakeDirection, glm::vec3(0, 0, 1));
    float expectedZ = -10.0f;
    // The angle depends on the frames left before the update: 3, 2 and 1 give sines of about
    // 0.309, 0.951 and 0.809. Doubled and added up, they move z from -10 to about -9.38, -7.48 and
    // -5.86.
    for (int frames = 3; frames >= 1; --frames) {
        const float theta = 2.0f * 3.141592654f / 0.33333334f * (static_cast<float>(frames) / 20.0f);
        expectedZ += 2.0f * std::sin(theta);
        camera.Update();
        EXPECT_FLOAT_EQ(camera.eye.z, expectedZ);
        EXPECT_FLOAT_EQ(camera.lookAt.z - camera.eye.z, 10.0f);
    }
    EXPECT_EQ(camera.shakeFrames, 0);
    const glm::vec3 settled = camera.eye;
    camera.Update();
    EXPECT_EQ(camera.eye, settled) << "the offsets stay once the shake is over";
}

TEST_F(Camera, ShakesAddUpButNeverBeyondSixtyFrames) {
    camera.AddShake(20, 3.0f, {0, 0, 1});
    camera.AddShake(20, 3.0f, {0, 0, 1});
    EXPECT_EQ(camera.shakeFrames, 40);
    // 40 + 30 would be 70, so the count stops at the limit, while amplitude and direction are
    // replaced rather than added.
    camera.AddShake(30, 1.5f, {1, 0, 0});
    EXPECT_EQ(camera.shakeFrames, CameraManager::kMaxShakeFrames);
    EXPECT_EQ(camera.shakeAmplitude, 1.5f) << "the latest amplitude wins";
    EXPECT_EQ(camera.shakeDirection, glm::vec3(1, 0, 0));
}

TEST_F(Camera, ASecondInitKeepsTheCameraWhereItIs) {
    camera.eye = {1, 2, 3};
    camera.Init();
    EXPECT_EQ(camera.eye, glm::vec3(1, 2, 3));
}

} // namespace
