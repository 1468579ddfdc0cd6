#pragma once

#include "engine/graphics/device_manager.hpp"
#include "engine/platform/game_window.hpp"
#include "engine/platform/gl_render_device.hpp"
#include "engine/platform/message_box.hpp"
#include "engine/platform/render_device.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

// A real window and OpenGL device (SDL's offscreen driver on Mesa in CI), read back by pixel.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Karst::Platform::SetMessageBoxesEnabled(false);
        window = Karst::Platform::GameWindow::Open("render test", 1024, 768, false);
        ASSERT_NE(window, nullptr) << "no display for render tests (SDL_VIDEODRIVER=offscreen?)";
        manager = std::make_unique<Karst::DirectX::Manager>();
        Karst::Platform::GlRenderDeviceFactory factory(window.get(), 1024, 768, false);
        ASSERT_TRUE(manager->CreateDevice(false, factory, 1024, 768));
        device = Karst::DirectX::Manager::context.device;
    }
    void TearDown() override {
        manager.reset();
        window.reset();
    }

    /// One frame of the 2-D pass alone, over a background of one colour.
    void DrawSpritesOver(std::uint32_t background) {
        device->Clear(background, 1.0f);
        ASSERT_TRUE(device->BeginScene());
        manager->Draw2D();
        device->EndScene();
    }

    /// The back buffer's pixel at (x, y) from the top left, as R, G, B, A.
    std::array<std::uint8_t, 4> PixelAt(int x, int y) {
        Karst::Platform::Image image;
        EXPECT_TRUE(device->ReadBackBuffer(image));
        const std::size_t offset = (static_cast<std::size_t>(y) * image.width + x) * 4;
        return {image.rgba[offset], image.rgba[offset + 1], image.rgba[offset + 2], image.rgba[offset + 3]};
    }

    std::unique_ptr<Karst::Platform::GameWindow> window;
    std::unique_ptr<Karst::DirectX::Manager> manager;
    Karst::Platform::RenderDevice* device = nullptr;
};
