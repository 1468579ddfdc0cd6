/*
 * Draws text through Font::Base onto a recording device and checks the quads, render states and
 * textures that arrive there. GraphicsServices takes over the device, and the fixture keeps a
 * plain pointer to look at what was recorded. Tests that need the game's font are skipped where it
 * is not installed, and the fallback test adapts to the fonts the machine has.
 */
#include "engine/media/font_base.hpp"
#include "engine/platform/system_font_finder.hpp"
#include "font_files.hpp"
#include "tests/engine/graphics/graphics_test_support.hpp"
#include "tests/support/temp_folder.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using Karst::DirectX::Font::Base;
using Karst::DirectX::Font::Description;

/// A vertex of a screen quad as the device receives it.
struct QuadVertex {
    // Recorded vertices are read through this layout, so order and sizes must match what the font
    // sends: four floats, a 32-bit colour and two floats, 28 bytes in all.
    float x, y, z, rhw;
    std::uint32_t colour;
    float u, v;
};

class FontBase : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<RecordingDevice>();
        // The pointer has to be taken before the move, which leaves owned empty.
        device = owned.get();
        services = std::make_unique<GraphicsServices>(std::move(owned));
    }
    // Ends the device's life along with its owner, so the device pointer must not be used after
    // this.
    void TearDown() override { services.reset(); }

    /// The game's font at a readable size.
    static Description GameFont() {
        Description description;
        description.height = 24;
        description.fontFile = kInstalledGameFont;
        return description;
    }

    RecordingDevice* device = nullptr;
    std::unique_ptr<GraphicsServices> services;
    TempFolder folder;
};

TEST_F(FontBase, WithoutAFontNothingIsDrawnAndTheTextIsEmptied) {
    Base font;
    font.text = "こんにちは";
    font.rectangle = {0, 0, 500, 100};

    font.DrawFont();

    // The text is used up even though nothing could be drawn, so it does not wait for a font that
    // is made later.
    EXPECT_TRUE(font.text.empty());
    EXPECT_TRUE(device->draws.empty());
}

TEST_F(FontBase, TheTextIsOneBlendedQuadFromTheRectangleMovedByTheOffsetInItsColour) {
    if (!GameFontInstalled()) {
        GTEST_SKIP() << "the package fonts-motoya-l-maruberi is not installed";
    }
    Base font;
    ASSERT_TRUE(font.CreateFont(GameFont()));
    font.text = kJapaneseLine;
    // The offset is cut towards zero before it is added: 10.7 becomes 10 and -20.2 becomes -20.
    // The corner at 530, 690 moves to 540, 670, and the far edges 1024 and 1000 become 1034 and
    // 980. Rounding down would put the top at 669.
    font.rectangle = {530, 690, 1024, 1000};
    font.offset = {10.7f, -20.2f};
    font.colour = 0xC0123456u;
    const Karst::Platform::RenderStates statesBefore = device->States();

    font.DrawFont();

    // The test has to stop here if nothing was drawn, because front() needs an entry.
    ASSERT_EQ(device->draws.size(), 1u);
    const RecordingDevice::Draw& draw = device->draws.front();
    EXPECT_EQ(draw.vertexCount, 4);
    EXPECT_NE(draw.texture, Karst::Platform::kNoTexture);
    EXPECT_TRUE(draw.states.alphaBlendEnable);
    EXPECT_EQ(draw.states.sourceBlend, Karst::Platform::BlendFactor::SourceAlpha);
    EXPECT_EQ(draw.states.destinationBlend, Karst::Platform::BlendFactor::InverseSourceAlpha);
    EXPECT_FALSE(draw.states.depthEnable);
    const QuadVertex topLeft = draw.Vertex<QuadVertex>(0);
    const QuadVertex bottomRight = draw.Vertex<QuadVertex>(2);
    EXPECT_FLOAT_EQ(topLeft.x, 540.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 670.0f);
    // Upper limits and not exact values, as the quad may be smaller than the rectangle when the
    // text does not fill it.
    EXPECT_LE(bottomRight.x, 1034.0f);
    EXPECT_LE(bottomRight.y, 980.0f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(draw.Vertex<QuadVertex>(i).colour, 0xC0123456u);
    }
    // The device's own states are left as they were.
    EXPECT_EQ(device->States(), statesBefore);
    EXPECT_EQ(device->GetTexture(), Karst::Platform::kNoTexture);
}

TEST_F(FontBase, ThePictureOfTheTextIsMadeAgainOnlyWhenTheTextChanges) {
    if (!GameFontInstalled()) {
        GTEST_SKIP() << "the package fonts-motoya-l-maruberi is not installed";
    }
    Base font;
    ASSERT_TRUE(font.CreateFont(GameFont()));
    font.rectangle = {0, 0, 500, 200};
    font.text = "おは";
    // A successful draw keeps the text, so each of these calls draws again, and all three use the
    // same texture.
    font.DrawFont();
    font.DrawFont();
    font.DrawFont();
    // The recording device cannot update a texture in place, so a new picture replaces the old one.
    EXPECT_TRUE(device->destroyedTextures.empty());

    font.text = "おはよ";
    font.DrawFont();

    EXPECT_EQ(device->destroyedTextures.size(), 1u);
    ASSERT_EQ(device->draws.size(), 4u);
    // Draw 2 is the last one of the two-character text and draw 3 the first of the longer one, so
    // the quad's right edge has to move out.
    EXPECT_GT(device->draws[3].Vertex<QuadVertex>(2).x, device->draws[2].Vertex<QuadVertex>(2).x);
}

TEST_F(FontBase, AnEmptyRectangleOrTextDrawsNothing) {
    if (!GameFontInstalled()) {
        GTEST_SKIP() << "the package fonts-motoya-l-maruberi is not installed";
    }
    Base font;
    ASSERT_TRUE(font.CreateFont(GameFont()));
    font.text = "あ";
    // Each draw has a single reason to show nothing: first a width of zero, then a bottom above
    // the top, then a good rectangle with no text.
    font.rectangle = {100, 100, 100, 300};
    font.DrawFont();
    font.rectangle = {100, 300, 400, 100};
    font.DrawFont();
    font.rectangle = {100, 100, 400, 300};
    font.text.clear();
    font.DrawFont();

    EXPECT_TRUE(device->draws.empty());
}

TEST_F(FontBase, AnUnusableFontFileIsReplacedByAnInstalledJapaneseFontAndSaidOnce) {
    // Whether a replacement exists depends on the machine, so the same lookup by language and
    // default face name decides what the rest of the test expects.
    const bool japaneseInstalled = Karst::Platform::FindSystemFont("ja", Description{}.faceName).has_value();
    for (const std::string& file :
         {folder.File("missing.ttf"), folder.Write("words.ttf", "no font").string()}) {
        SCOPED_TRACE(file);
        Description description = GameFont();
        description.fontFile = file;
        Base first;
        Base second;

        // Both fonts are made within one capture, so a message repeated by the second one would be
        // caught.
        testing::internal::CaptureStderr();
        const bool firstMade = first.CreateFont(description);
        const bool secondMade = second.CreateFont(description);
        const std::string said = testing::internal::GetCapturedStderr();

        EXPECT_EQ(firstMade, japaneseInstalled);
        EXPECT_EQ(secondMade, japaneseInstalled);
        EXPECT_NE(said.find(file), std::string::npos);
        // The first and last places where the path appears are the same, so it appears once. The
        // check before it is needed, because both searches would also agree if it were absent. As
        // each of the two files must be named, the message is held back per file and not for the
        // whole process.
        EXPECT_EQ(said.find(file), said.rfind(file)) << said;
        first.text = "あいう";
        first.rectangle = {0, 0, 300, 100};
        first.DrawFont();
        EXPECT_EQ(device->draws.size(), japaneseInstalled ? 1u : 0u);
        // The device lives through both passes, so its list is emptied to let the next pass count
        // from zero.
        device->draws.clear();
    }
}

// Uses no fixture, so no GraphicsServices exists while the font is made and drawn.
TEST(FontBaseWithoutDevice, DrawingWithNoGameDeviceIsHarmless) {
    if (!GameFontInstalled()) {
        GTEST_SKIP() << "the package fonts-motoya-l-maruberi is not installed";
    }
    Base font;
    Description description;
    description.fontFile = kInstalledGameFont;
    EXPECT_TRUE(font.CreateFont(description));
    font.text = "あ";
    font.rectangle = {0, 0, 100, 100};

    font.DrawFont();

    // Without a device the text is kept, unlike the case of a missing font, where DrawFont empties
    // it.
    EXPECT_EQ(font.text, "あ");
}

} // namespace
