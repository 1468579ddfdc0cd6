/*
 * Draws text on a real window and judges it from the pixels read back. Each test creates a font,
 * sets its text, rectangle and colour and passes it to List, which registers it with the device
 * manager; DrawFontsOver then clears the back buffer, runs the font pass alone and returns the
 * picture. The checks use counts and extremes of the pixels, not exact glyph shapes. The whole
 * suite is skipped where the game's font is not installed.
 */
#include "engine/media/font_base.hpp"
#include "render_fixture.hpp"
#include "tests/engine/media/font_files.hpp"
#include "tests/render/pixel_colors.hpp"
#include "tests/support/temp_folder.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using Karst::DirectX::Font::Base;
using Karst::DirectX::Font::Description;
using Karst::DirectX::Font::Rectangle;

constexpr std::uint32_t kWhiteBackground = 0xFFFFFFFFu;
constexpr Rectangle kArea{200, 300, 400, 500};

struct InkCount {
    int inside = 0;
    int outside = 0;
    /// Rows of the area below the first two lines that hold ink: the text wrapped.
    int lowRows = 0;
};

/// Counts the pixels that differ from background, inside the area and outside it.
InkCount CountInk(const Karst::Platform::Image& frame, const Pixel& background, const Rectangle& area,
                  int lowRowStart) {
    InkCount count;
    int lastLowRow = -1;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            // Four bytes a pixel, row by row: in a frame 1024 wide, (200, 300) starts at byte (300
            // * 1024 + 200) * 4 = 1229600.
            const std::size_t at = (static_cast<std::size_t>(y) * frame.width + x) * 4;
            const bool ink = !std::equal(background.begin(), background.begin() + 3, frame.rgba.begin() + at);
            if (!ink) {
                continue;
            }
            const bool inside = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
            (inside ? count.inside : count.outside) += 1;
            // The scan goes row by row, so remembering the last counted row keeps a row from
            // counting twice.
            if (inside && y >= lowRowStart && y != lastLowRow) {
                ++count.lowRows;
                lastLowRow = y;
            }
        }
    }
    return count;
}

class FontRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (!GameFontInstalled()) {
            GTEST_SKIP() << "the package fonts-motoya-l-maruberi is not installed";
        }
    }

    static Description GameFont(const std::string& file = kInstalledGameFont) {
        Description description;
        description.height = 24;
        description.fontFile = file;
        return description;
    }

    /// One frame of the font pass alone over background.
    Karst::Platform::Image DrawFontsOver(std::uint32_t background) {
        device->Clear(background, 1.0f);
        EXPECT_TRUE(device->BeginScene());
        manager->DrawFonts();
        device->EndScene();
        Karst::Platform::Image frame;
        EXPECT_TRUE(device->ReadBackBuffer(frame));
        return frame;
    }

    /// Lists the font in the device manager's font pass for the length of the test.
    void List(Base& font) {
        manager->RegisterFont(&font);
        listed = &font;
    }
    void TearDown() override {
        if (listed != nullptr) {
            manager->UnregisterFont(listed);
        }
        // Comes last because it destroys the manager that UnregisterFont is called on.
        RenderTest::TearDown();
    }

    // Stays null when SetUp skips the test or a failed ASSERT ends it before List, so TearDown has
    // nothing to unregister.
    Base* listed = nullptr;
    TempFolder folder;
};

TEST_F(FontRenderTest, JapaneseTextWrapsInsideItsRectangleAndNothingFallsOutside) {
    Base font;
    ASSERT_TRUE(font.CreateFont(GameFont()));
    font.text = kJapaneseLine;
    font.rectangle = kArea;
    font.colour = 0xFF000000u;
    List(font);

    // Two lines of height 24 come to 48 rows, so ink 50 rows or more below the top is taken as
    // wrapped text.
    const InkCount ink =
        CountInk(DrawFontsOver(kWhiteBackground), {255, 255, 255, 255}, kArea, kArea.top + 50);

    EXPECT_GT(ink.inside, 500);
    EXPECT_EQ(ink.outside, 0);
    EXPECT_GT(ink.lowRows, 10);
}

TEST_F(FontRenderTest, TheTextIsDrawnInItsColour) {
    Base font;
    ASSERT_TRUE(font.CreateFont(GameFont()));
    font.text = "色の確認";
    font.rectangle = kArea;
    font.colour = 0xFF20C040u;
    List(font);

    const Karst::Platform::Image frame = DrawFontsOver(kBlackBackground);

    // Over black every pixel is the colour scaled by coverage; the fully covered ones are the colour itself.
    Pixel strongest{0, 0, 0, 0};
    int offColour = 0;
    for (std::size_t at = 0; at < frame.rgba.size(); at += 4) {
        const std::uint8_t r = frame.rgba[at];
        const std::uint8_t g = frame.rgba[at + 1];
        const std::uint8_t b = frame.rgba[at + 2];
        // Half coverage of 0x20C040 gives about (16, 96, 32), which passes; red above 34, blue
        // above 66, or more red than green cannot come from scaling the colour.
        offColour += r > 0x20 + 2 || b > 0x40 + 2 || r > g ? 1 : 0;
        if (g > strongest[1]) {
            strongest = {r, g, b, 255};
        }
    }
    EXPECT_EQ(offColour, 0);
    EXPECT_NEAR(strongest[0], 0x20, 3);
    EXPECT_NEAR(strongest[1], 0xC0, 3);
    EXPECT_NEAR(strongest[2], 0x40, 3);
}

TEST_F(FontRenderTest, TheColoursAlphaBlendsTheTextWithWhatIsBehind) {
    Base font;
    ASSERT_TRUE(font.CreateFont(GameFont()));
    font.text = "半透明";
    font.rectangle = kArea;
    font.colour = 0x80000000u;
    List(font);

    const Karst::Platform::Image frame = DrawFontsOver(kWhiteBackground);

    int darkest = 255;
    for (std::size_t at = 0; at < frame.rgba.size(); at += 4) {
        darkest = std::min<int>(darkest, frame.rgba[at]);
    }
    // Alpha 0x80 is 128 of 255, so full coverage by black leaves 255 - 128 = 127 of the white.
    EXPECT_NEAR(darkest, 127, 3);
}

TEST_F(FontRenderTest, AnUnusableFontFileNeverBreaksTheFrame) {
    Base font;
    // Nothing here writes missing.ttf. The result is kept, not asserted, since either outcome is
    // accepted; the last check demands ink exactly when the font was made.
    const bool made = font.CreateFont(GameFont(folder.File("missing.ttf")));
    font.text = kJapaneseLine;
    font.rectangle = kArea;
    font.colour = 0xFF000000u;
    List(font);

    const InkCount ink =
        CountInk(DrawFontsOver(kWhiteBackground), {255, 255, 255, 255}, kArea, kArea.top + 50);

    EXPECT_EQ(ink.outside, 0);
    EXPECT_EQ(ink.inside > 0, made);
}

} // namespace
