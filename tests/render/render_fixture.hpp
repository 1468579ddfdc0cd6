#pragma once

#include "engine/graphics/device_manager.hpp"
#include "engine/platform/game_window.hpp"
#include "engine/platform/gl_render_device.hpp"
#include "engine/platform/message_box.hpp"
#include "engine/platform/render_device.hpp"

#include <gtest/gtest.h>

#include <algorithm>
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

    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 768;

    /// A picture the size of the back buffer, each pixel's R, G, B, A from colourAt(x, y).
    template <typename ColourAt>
    static Karst::Platform::Image ScreenSizedPicture(ColourAt colourAt) {
        Karst::Platform::Image picture{kScreenWidth, kScreenHeight, {}};
        picture.rgba.reserve(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 4);
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                const std::array<std::uint8_t, 4> colour = colourAt(x, y);
                picture.rgba.insert(picture.rgba.end(), colour.begin(), colour.end());
            }
        }
        return picture;
    }

    /// Draws a picture over the whole current target, texel for pixel, its colours as they are.
    void DrawPictureOverScreen(Karst::Platform::TextureId picture) {
        device->States().colourOperation = Karst::Platform::TextureOperation::SelectTexture;
        device->SetTexture(picture);
        device->DrawScreenQuad({Karst::Platform::ScreenVertex{0, 0, 0, 0xFFFFFFFFu, 0, 0},
                                Karst::Platform::ScreenVertex{kScreenWidth, 0, 0, 0xFFFFFFFFu, 1, 0},
                                Karst::Platform::ScreenVertex{kScreenWidth, kScreenHeight, 0, 0xFFFFFFFFu, 1, 1},
                                Karst::Platform::ScreenVertex{0, kScreenHeight, 0, 0xFFFFFFFFu, 0, 1}});
    }

    /// How many bytes of two screen-sized images differ; the first differing pixel is reported.
    static int DifferingBytes(const Karst::Platform::Image& seen, const Karst::Platform::Image& expected) {
        EXPECT_EQ(seen.rgba.size(), expected.rgba.size());
        int differing = 0;
        for (std::size_t i = 0; i < std::min(seen.rgba.size(), expected.rgba.size()); ++i) {
            if (seen.rgba[i] != expected.rgba[i] && differing++ == 0) {
                ADD_FAILURE() << "first difference at pixel " << i / 4 % kScreenWidth << ", " << i / 4 / kScreenWidth;
            }
        }
        return differing;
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
