#pragma once

#include "engine/graphics/camera_manager.hpp"
#include "engine/graphics/depth_of_field.hpp"
#include "engine/graphics/device_manager.hpp"
#include "engine/platform/effect.hpp"
#include "render_fixture.hpp"

#include <filesystem>
#include <memory>

// The play scene's look on a real device: the depth-of-field effect loaded from the game's
// data, the camera on the z axis looking at the player's level at z 0 from a given distance.
class CapturedSceneTest : public RenderTest {
protected:
    void SetUpScene(float cameraDistance) {
        RenderTest::SetUp();
        std::filesystem::current_path(QUILLOWBY_SOURCE_DIR);
        camera = std::make_unique<Karst::DirectX::Camera::Manager>();
        camera->Init();
        camera->eye = {0, 0, -cameraDistance};
        camera->lookAt = {0, 0, 0};
        camera->Update();
        shader = std::make_unique<Karst::DirectX::Shader::DepthOfField>();
        ASSERT_TRUE(shader->Load());
        effect = shader->GetEffect();
        effect->SetFloat("g_fActiveDepthZ", 0.0f);
    }

    void TearDown() override {
        // A test may draw the stage at a lower resolution; the next one starts at full.
        Karst::DirectX::Manager::context.sceneResolution = 1.0f;
        shader.reset();
        camera.reset();
        RenderTest::TearDown();
    }

    std::unique_ptr<Karst::DirectX::Camera::Manager> camera;
    std::unique_ptr<Karst::DirectX::Shader::DepthOfField> shader;
    Karst::Platform::Effect* effect = nullptr;
};
