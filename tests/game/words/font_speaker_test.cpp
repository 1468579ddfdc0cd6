#include "engine/platform/headless_render_device.hpp"
#include "game/words/font_speaker.hpp"
#include "tests/engine/graphics/graphics_test_support.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A speaker in the font pass of a headless game, run from the game's data root so it finds its
// font.
class Speaker : public testing::Test {
protected:
    Speaker() { std::filesystem::current_path(QUILLOWBY_DATA_ROOT); }
    ~Speaker() override { std::filesystem::current_path(previousFolder); }

    /// One frame of the font pass.
    void Draw() { services.manager->DrawFonts(); }

    /// Runs the font pass until the speaker has finished; the frames it took.
    int DrawUntilFinished(int limit) {
        for (int frames = 1; frames <= limit; ++frames) {
            Draw();
            if (speaker.finished) {
                return frames;
            }
        }
        return -1;
    }

    std::filesystem::path previousFolder = std::filesystem::current_path();
    GraphicsServices services{std::make_unique<Karst::Platform::HeadlessRenderDevice>(1024, 768)};
    FontSpeaker speaker;
};

TEST_F(Speaker, EachStepShowsOneWholeCharacterWhateverItsLengthInBytes) {
    // One, two, three and four bytes in UTF-8.
    speaker.SetTexts({"aé日😀"});
    std::vector<std::string> shown;
    for (int frame = 1; frame <= 20; ++frame) {
        Draw();
        if (frame % 5 == 0) {
            shown.push_back(speaker.shownTexts.at(0));
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "aé", "aé日", "aé日😀"}));
}

TEST_F(Speaker, TenCharactersAreWholeFiftyFramesAfterTheTypingStarts) {
    const std::string text = "あいうえおかきくけこ";
    speaker.SetTexts({text});
    for (int frame = 1; frame < 50; ++frame) {
        Draw();
    }
    EXPECT_EQ(speaker.shownTexts.at(0), "あいうえおかきくけ");
    Draw();
    EXPECT_EQ(speaker.shownTexts.at(0), text);
}

TEST_F(Speaker, EachTextHoldsFortyFramesAndTheLastTwentyMoreBeforeTheSpeakerFinishes) {
    // Two characters (10 frames) and one (5 frames), each held 40 frames, then 20 more.
    speaker.SetTexts({"ab", "c"});
    for (int frame = 1; frame <= 50; ++frame) {
        Draw();
    }
    EXPECT_EQ(speaker.currentIndex, 0u) << "the first text is still held";
    Draw();
    EXPECT_EQ(speaker.currentIndex, 1u);
    EXPECT_EQ(DrawUntilFinished(200), 5 + 40 + 20);
    EXPECT_FALSE(speaker.active);
    EXPECT_TRUE(speaker.sourceTexts.empty());
}

TEST_F(Speaker, BrokenTextIsTypedThroughToItsEndByteByByte) {
    // A cut-off three-byte character, a stray continuation byte, then a whole character.
    const std::string broken = "\xE3\x81x\x80"
                               "日";
    speaker.SetTexts({broken});
    EXPECT_EQ(DrawUntilFinished(400), 5 * 5 + 40 + 20);
}

TEST_F(Speaker, NoTextsAtAllAreFinishedAtOnce) {
    speaker.SetTexts({});
    EXPECT_TRUE(speaker.finished);
    EXPECT_FALSE(speaker.active);
}

TEST_F(Speaker, AHiddenSpeakerGoesOnTypingAndFinishes) {
    speaker.visible = false;
    speaker.SetTexts({"ab"});
    EXPECT_EQ(DrawUntilFinished(200), 10 + 40 + 20);
}

TEST_F(Speaker, GivenTextsAgainItStartsAfreshAndIsDrawnOncePerFrame) {
    speaker.SetTexts({"abc"});
    Draw();
    Draw();
    speaker.SetTexts({"xyz"});
    for (int frame = 1; frame <= 5; ++frame) {
        Draw();
    }
    EXPECT_EQ(speaker.shownTexts.at(0), "x") << "a speaker listed twice would type twice as fast";
}

TEST_F(Speaker, AResetSpeakerDrawsNothingAndNeverFinishes) {
    speaker.SetTexts({"ab"});
    speaker.Reset();
    EXPECT_EQ(DrawUntilFinished(200), -1);
    EXPECT_TRUE(speaker.shownTexts.empty());
}

} // namespace
