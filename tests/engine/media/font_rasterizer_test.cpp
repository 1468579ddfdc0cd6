/*
 * Opens fonts with FontRasterizer, renders text into RGBA pictures and checks their size, colour
 * and coverage; the last test checks the UTF-8 decoder by itself. The total of the alpha bytes
 * serves as a measure of ink, so pictures laid out differently can still be compared. Tests that
 * draw with the game's font are skipped where it is not installed.
 */
#include "engine/platform/font_rasterizer.hpp"
#include "engine/platform/utf8_decoder.hpp"
#include "font_files.hpp"
#include "tests/support/temp_folder.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Karst::Platform::FontRasterizer;
using Karst::Platform::FontStyle;
using Karst::Platform::Image;

// Room enough that nothing wraps or is cut off by accident: 21 characters of about 24 pixels need
// roughly 500.
constexpr int kWide = 2000;
constexpr int kTall = 2000;

std::unique_ptr<FontRasterizer> OpenGameFont(const FontStyle& style) {
    std::string error;
    auto font = FontRasterizer::Open(kInstalledGameFont, 0, style, error);
    // A fatal assertion cannot be used in a function that returns a value, so a failure is
    // recorded here with its reason and the font comes back null.
    EXPECT_NE(font, nullptr) << error;
    return font;
}

/// The sum of every pixel's coverage: how much ink the picture holds.
long Ink(const Image& picture) {
    long ink = 0;
    // Pixels are four bytes with alpha last, so the sum starts at byte 3 and steps by 4.
    for (std::size_t alpha = 3; alpha < picture.rgba.size(); alpha += 4) {
        ink += picture.rgba[alpha];
    }
    return ink;
}

class FontRasterizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GameFontInstalled()) {
            GTEST_SKIP() << "the package fonts-motoya-l-maruberi is not installed";
        }
        // The style is given as height, weight and whether it is italic.
        font = OpenGameFont({24, 500, false});
        ASSERT_NE(font, nullptr);
    }

    std::unique_ptr<FontRasterizer> font;
};

TEST_F(FontRasterizerTest, JapaneseTextIsWhiteInkWithinTheSizeItWasGiven) {
    const Image picture = font->RenderText("こんにちは", 300, 100);

    ASSERT_GT(picture.width, 0);
    EXPECT_LE(picture.width, 300);
    EXPECT_LE(picture.height, 100);
    EXPECT_GT(Ink(picture), 0);
    bool fullyCovered = false;
    for (std::size_t at = 0; at < picture.rgba.size(); at += 4) {
        // The colour is white even where nothing is drawn; the shape lies in the alpha byte alone.
        EXPECT_EQ(picture.rgba[at], 0xFF);
        EXPECT_EQ(picture.rgba[at + 1], 0xFF);
        EXPECT_EQ(picture.rgba[at + 2], 0xFF);
        fullyCovered = fullyCovered || picture.rgba[at + 3] == 0xFF;
    }
    EXPECT_TRUE(fullyCovered);
}

TEST_F(FontRasterizerTest, ALineLongerThanTheWidthWrapsAtAnyCharacter) {
    const Image oneLine = font->RenderText(kJapaneseLine, kWide, kTall);
    const Image wrapped = font->RenderText(kJapaneseLine, 100, kTall);

    EXPECT_GT(oneLine.width, 100);
    EXPECT_LE(oneLine.height, font->LineHeight());
    EXPECT_LE(wrapped.width, 100);
    // About four characters of 24 pixels fit into 100, so 21 of them take around six lines, well
    // over three.
    EXPECT_GT(wrapped.height, 3 * font->LineHeight());
    // Wrapping may move glyphs but not lose or redraw them differently, so the total coverage has
    // to stay exactly equal.
    EXPECT_EQ(Ink(wrapped), Ink(oneLine));
}

TEST_F(FontRasterizerTest, ALineBreakStartsANewLine) {
    const Image picture = font->RenderText("あ\nい", kWide, kTall);

    EXPECT_GT(picture.height, font->LineHeight());
    // The two characters stand one above the other, so the picture is about one character wide.
    EXPECT_LT(picture.width, font->LineHeight() * 2);
}

TEST_F(FontRasterizerTest, TextBelowTheGivenHeightIsCutOff) {
    const Image picture = font->RenderText(kJapaneseLine, 100, font->LineHeight());

    EXPECT_LE(picture.height, font->LineHeight());
    // Less ink than the uncut text shows that the lines below the limit were dropped and not
    // squeezed in.
    EXPECT_LT(Ink(picture), Ink(font->RenderText(kJapaneseLine, 100, kTall)));
}

TEST_F(FontRasterizerTest, ACharacterCutInHalfIsLeftOut) {
    const std::string whole = "あい";
    const std::string third = "う";
    const Image expected = font->RenderText(whole, kWide, kTall);

    // The character takes three bytes, so it is cut after one and after two. Both results must
    // match the text without it, pixel for pixel, with no gap or substitute glyph.
    for (std::size_t cut = 1; cut < third.size(); ++cut) {
        const Image picture = font->RenderText(whole + third.substr(0, cut), kWide, kTall);
        EXPECT_EQ(picture.width, expected.width);
        EXPECT_EQ(picture.rgba, expected.rgba);
    }
}

TEST_F(FontRasterizerTest, NothingToShowGivesAnEmptyPicture) {
    struct Case {
        const char* name;
        std::string text;
        int width;
        int height;
    };
    // Text without visible ink and areas without room end the same way, in a picture of 0 by 0
    // with no pixels, so a caller can test the width alone.
    for (const Case& item : {Case{"no text", "", kWide, kTall}, Case{"spaces", "   ", kWide, kTall},
                             Case{"line breaks", "\n\n", kWide, kTall}, Case{"no width", "あ", 0, kTall},
                             Case{"no height", "あ", kWide, 0}, Case{"negative area", "あ", -5, -5},
                             Case{"broken bytes", "\xE3\x81\xFF\x80", kWide, kTall}}) {
        SCOPED_TRACE(item.name);
        const Image picture = font->RenderText(item.text, item.width, item.height);
        EXPECT_EQ(picture.width, 0);
        EXPECT_EQ(picture.height, 0);
        EXPECT_TRUE(picture.rgba.empty());
    }
}

TEST(FontRasterizer, TheLineHeightIsTheHeightAskedFor) {
    if (!GameFontInstalled()) {
        GTEST_SKIP() << "the package fonts-motoya-l-maruberi is not installed";
    }
    for (const int height : {12, 24, 48}) {
        SCOPED_TRACE(height);
        const auto font = OpenGameFont({height, 500, false});
        ASSERT_NE(font, nullptr);
        EXPECT_GE(font->LineHeight(), height);
        // For a height of 24 the line may be 24 to 31 pixels high, and the ink of the character
        // below 18 to 25.
        EXPECT_LE(font->LineHeight(), height + height / 4 + 1);
        // A full-width character fills most of its line; rounding to whole pixels may add one.
        const int inkHeight = font->RenderText("漢", kWide, kTall).height;
        EXPECT_GE(inkHeight, height * 3 / 4);
        EXPECT_LE(inkHeight, height + 1);
    }
}

TEST(FontRasterizer, BoldAndItalicChangeTheGlyphs) {
    if (!GameFontInstalled()) {
        GTEST_SKIP() << "the package fonts-motoya-l-maruberi is not installed";
    }
    const Image regular = OpenGameFont({24, 500, false})->RenderText("文字", kWide, kTall);
    const Image bold = OpenGameFont({24, 700, false})->RenderText("文字", kWide, kTall);
    const Image italic = OpenGameFont({24, 500, true})->RenderText("文字", kWide, kTall);

    // Bold must have over a tenth more ink than regular. Multiplying before dividing keeps the
    // whole-number limit close to 1.1 times.
    EXPECT_GT(Ink(bold), Ink(regular) * 11 / 10);
    // Slanting need not change the amount of ink, so the pixels themselves are compared.
    EXPECT_NE(italic.rgba, regular.rgba);
}

TEST(FontRasterizer, AFileThatIsNoFontIsRefused) {
    TempFolder folder;
    for (const std::string& path :
         {folder.Write("words.ttf", "not a font").string(), folder.File("missing.ttf")}) {
        SCOPED_TRACE(path);
        std::string error;
        // Refusal is a null result with the reason in error, for a file that is present as well as
        // for one that is missing.
        EXPECT_EQ(FontRasterizer::Open(path, 0, {}, error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

TEST(Utf8Decoder, MalformedAndCutSequencesAreLeftOut) {
    struct Case {
        const char* name;
        std::string text;
        std::u32string characters;
    };
    // One literal is split before its b because a hex escape takes in every hex digit that follows
    // and would swallow the letter. The last rows go just past what UTF-8 permits: the overlong
    // form would spell a slash in two bytes, the surrogate is U+D800, and the one beyond Unicode
    // is U+110000, one above the highest code point.
    const std::vector<Case> cases{
        {"plain letters", "ab", U"ab"},
        {"two, three and four bytes", "\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80", U"\u00E9\u3042\U0001F600"},
        {"cut at the end", "a\xE3\x81", U"a"},
        {"cut in the middle",
         "\xE3\x81"
         "b",
         U"b"},
        {"stray continuation byte", "\x80z", U"z"},
        {"overlong form", "\xC0\xAF", U""},
        {"surrogate", "\xED\xA0\x80", U""},
        {"beyond Unicode", "\xF4\x90\x80\x80", U""},
        {"invalid lead byte", "\xFFq", U"q"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        // A broken sequence vanishes without a replacement character, and decoding resumes at the
        // next good byte: the q after the invalid lead byte survives.
        EXPECT_EQ(Karst::Platform::DecodeUtf8(item.text), item.characters);
    }
}

} // namespace
