/*
 * Follows the assistant's remarks from the event that triggers them to the moment they count as
 * said. Each test writes its own remark file into a temporary data root, sets the remarks up for a
 * stage, raises event flags in gameState and steps frames made of an update and a font pass.
 * Choosing a remark adds its karma; the bubble then slides in, the text is typed and held, and the
 * bubble slides out. The records remember what is pending or used, and gameState carries them from
 * the first stage to the boss stage.
 */
#include "app/stages/assistant_words.hpp"
#include "engine/platform/headless_render_device.hpp"
#include "game/game_state.hpp"
#include "game/words/word_file.hpp"
#include "game/words/word_language.hpp"
#include "tests/engine/graphics/graphics_test_support.hpp"
#include "tests/game/words/word_file_text.hpp"
#include "tests/support/temp_folder.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kStartRemark = 35;
constexpr std::int32_t kPenRemark = 36;
constexpr std::int32_t kBossStageRemark = 42;
// The bubble's x while it waits and while it speaks, 410 pixels apart. At 25 a frame that takes 17
// frames: 16 of them reach 950, and the last one stops at 940 instead of going on to 925.
constexpr float kBubbleHomeX = 1350.0f;
constexpr float kBubbleShownX = 940.0f;

/// A data root of the test's own: the remarks it writes, the game's pictures and font.
fs::path WordsDataRoot(const TempFolder& folder) {
    const fs::path root = folder.path / "data";
    for (const char* shared : {"Resource/Texture/AssistantWords", "Data/Font"}) {
        // Links replace copies of the shared folders, and a link can be created only once its
        // parent folder exists.
        fs::create_directories((root / shared).parent_path());
        fs::create_directory_symlink(fs::path(QUILLOWBY_DATA_ROOT) / shared, root / shared);
    }
    // A real folder, not a link, so the remark file is written into the temporary root and not
    // among the game's own data.
    fs::create_directories(WordFilePath(WordLanguage::Japanese, root).parent_path());
    return root;
}

// The assistant of a stage in a headless game, frame by frame: the stage's update, then the
// device manager's font pass, where the speaker types.
class Assistant : public testing::Test {
protected:
    Assistant() {
        ResetGameState();
        wordLanguage = WordLanguage::Japanese;
        fs::current_path(root);
        // Remark i carries karma i; the start remark is short, so a whole remark runs quickly.
        remarks = NumberedRemarks(kWordCount);
        // Karma 7 and a text of two characters; the timing and karma tests below count on both.
        remarks[kStartRemark] = {7, {"はい"}};
        WriteRemarks();
    }
    ~Assistant() override {
        // The members are destroyed after this body, so the process has left the temporary folder
        // by the time that folder goes.
        fs::current_path(previousFolder);
        ResetGameState();
    }

    void WriteRemarks() const {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before a test sets up its remarks.
        std::ofstream(WordFilePath(WordLanguage::Japanese, root)) << WordFileText(remarks);
    }

    void Frame(AssistantWords& assistant) {
        assistant.Update();
        services.manager->DrawFonts();
    }
    void Frame() { Frame(words); }

    /// Runs frames until the assistant shows no remark; the frames it took.
    int FramesUntilSilent(AssistantWords& assistant, int limit = 1000) {
        // A frame runs before the first check, so a test may call this while the remark is still
        // to be chosen. If that frame chooses none, the result is 1; if the limit runs out, it is
        // -1.
        for (int frames = 1; frames <= limit; ++frames) {
            Frame(assistant);
            if (!assistant.active) {
                return frames;
            }
        }
        return -1;
    }

    float BubbleX() const { return words.bubble.Position().x; }

    // The order of these members matters: the root is built inside the folder, and the current
    // folder is noted before the constructor body changes it. The words are declared last, so they
    // are destroyed before the graphics services.
    TempFolder folder;
    fs::path root = WordsDataRoot(folder);
    fs::path previousFolder = fs::current_path();
    std::vector<RemarkText> remarks;
    GraphicsServices services{std::make_unique<Karst::Platform::HeadlessRenderDevice>(1024, 768)};
    AssistantWords words;
};

TEST_F(Assistant, TheStartOfTheFirstStageIsSaidAtOnceAndTheTraceSeesIt) {
    words.SetUpFirstStage();
    gameState.stageOneStarted = true;
    EXPECT_EQ(WordBeingSpoken(), std::nullopt);
    Frame();
    EXPECT_EQ(WordBeingSpoken(), kStartRemark);
    EXPECT_EQ(BubbleX(), kBubbleHomeX) << "the choice is all that happens in its frame";
}

TEST_F(Assistant, TheBubbleSlidesInInSeventeenFramesThenThePanelOpensAndTheTypingStarts) {
    words.SetUpFirstStage();
    gameState.stageOneStarted = true;
    Frame();
    for (int frame = 1; frame <= 16; ++frame) {
        Frame();
        EXPECT_EQ(BubbleX(), kBubbleHomeX - 25.0f * static_cast<float>(frame));
        EXPECT_FALSE(words.arrived);
    }
    // The 17th step covers only the last 10 pixels. The panel opens one frame after the arrival
    // and the speaker starts one frame after that.
    Frame();
    EXPECT_EQ(BubbleX(), kBubbleShownX);
    EXPECT_TRUE(words.arrived);
    EXPECT_FALSE(words.textPanel.visible);
    Frame();
    EXPECT_TRUE(words.textPanel.visible);
    EXPECT_FALSE(words.speaker.active);
    Frame();
    EXPECT_TRUE(words.speaker.active);
    EXPECT_EQ(words.speaker.sourceTexts, std::vector<std::string>{"はい"});
}

TEST_F(Assistant, ARemarkRunsItsSlidesItsTypingAndItsHoldsThenIsSaid) {
    words.SetUpFirstStage();
    gameState.stageOneStarted = true;
    // The choice, 17 frames in, one to open the panel, then (the typing starts in the next frame)
    // two characters of 5 frames, a hold of 40 and 20 more, and 17 frames out.
    EXPECT_EQ(FramesUntilSilent(words), 1 + 17 + 1 + 2 * 5 + 40 + 20 + 17);
    EXPECT_EQ(BubbleX(), kBubbleHomeX);
    EXPECT_FALSE(words.textPanel.visible);
    EXPECT_TRUE(words.records.at(kStartRemark).used);
    EXPECT_FALSE(words.records.at(kStartRemark).pending);
}

TEST_F(Assistant, KarmaMovesOnceWhenTheRemarkIsChosenBeforeTheBubbleArrives) {
    words.SetUpFirstStage();
    gameState.karma = 3;
    gameState.stageOneStarted = true;
    Frame();
    EXPECT_EQ(gameState.karma, 3 + 7);
    FramesUntilSilent(words);
    // The start flag is still raised during these frames, so karma added again for the same event
    // would show.
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
    }
    EXPECT_EQ(gameState.karma, 3 + 7);
}

TEST_F(Assistant, KarmaFromAFileStopsAtTheEndOfItsRange) {
    words.SetUpFirstStage();
    // One below the largest value: adding the remark's 7 would overflow, so the sum has to stop at
    // the limit.
    gameState.karma = std::numeric_limits<std::int32_t>::max() - 1;
    gameState.stageOneStarted = true;
    Frame();
    EXPECT_EQ(gameState.karma, std::numeric_limits<std::int32_t>::max());
}

TEST_F(Assistant, OfTwoWaitingRemarksTheLowerIdIsSaidFirstAndTheOtherOnceTheBubbleHasLeft) {
    words.SetUpFirstStage();
    // This event asks for remark 36 and the start for 35, both in the same frame. The one not
    // chosen stays pending and needs no second event.
    gameState.checkpoint12Touched = true;
    gameState.stageOneStarted = true;
    Frame();
    EXPECT_EQ(WordBeingSpoken(), kStartRemark);
    EXPECT_TRUE(words.records.at(kPenRemark).pending);
    FramesUntilSilent(words);
    EXPECT_EQ(BubbleX(), kBubbleHomeX);
    Frame();
    EXPECT_EQ(WordBeingSpoken(), kPenRemark);
}

TEST_F(Assistant, ASaidRemarkIsNotSaidAgainWhileItsEventStillHolds) {
    words.SetUpFirstStage();
    gameState.stageOneStarted = true;
    FramesUntilSilent(words);
    for (int frame = 0; frame < 60; ++frame) {
        Frame();
        ASSERT_EQ(WordBeingSpoken(), std::nullopt) << "frame " << frame;
    }
}

TEST_F(Assistant, TheBossStageGoesOnWithTheRemarksTheFirstStageLeftAtItsGoal) {
    words.SetUpFirstStage();
    gameState.stageOneStarted = true;
    FramesUntilSilent(words);
    gameState.stageGoalReached = true;
    Frame();
    EXPECT_EQ(gameState.savedWords, words.records);

    // Done by hand, since no stage manager runs here. Clearing stageOneStarted takes away the
    // first stage's event, and bossStageStarted gives the boss stage its own.
    gameState.stageNumber = kBossStageNumber;
    gameState.stageOneStarted = false;
    gameState.bossStageStarted = true;
    AssistantWords bossStageWords;
    bossStageWords.SetUpBossStage();
    EXPECT_TRUE(bossStageWords.records.at(kStartRemark).used);
    Frame(bossStageWords);
    EXPECT_EQ(WordBeingSpoken(), kBossStageRemark);
}

TEST_F(Assistant, ARemarkCutShortByTheGoalIsSaidAgainInTheBossStageWithoutCountingItsKarmaTwice) {
    words.SetUpFirstStage();
    gameState.stageOneStarted = true;
    // One frame only: the remark has been chosen and its karma added, but it is far from finished
    // when the goal saves the records.
    Frame();
    gameState.stageGoalReached = true;
    Frame();
    ASSERT_EQ(gameState.karma, 7);

    gameState.stageNumber = kBossStageNumber;
    // With this flag down and bossStageStarted never raised, no event asks for a remark, so the
    // one spoken can only come from the saved records.
    gameState.stageOneStarted = false;
    AssistantWords bossStageWords;
    bossStageWords.SetUpBossStage();
    Frame(bossStageWords);
    EXPECT_EQ(WordBeingSpoken(), kStartRemark);
    // Still the 7 from the first choice; counting it again would give 14.
    EXPECT_EQ(gameState.karma, 7);
}

TEST_F(Assistant, ABossStageWithoutRemarksFromTheFirstReadsThemFromTheFile) {
    gameState.stageNumber = kBossStageNumber;
    gameState.bossStageStarted = true;
    words.SetUpBossStage();
    EXPECT_EQ(words.records.size(), kWordCount);
    Frame();
    EXPECT_EQ(WordBeingSpoken(), kBossStageRemark);
    // The numbered remarks carry their own id as karma, so remark 42 takes it from 0 to 42.
    EXPECT_EQ(gameState.karma, kBossStageRemark);
}

TEST_F(Assistant, HiddenTheRemarkRunsOnUnseenToItsEnd) {
    words.SetUpFirstStage();
    gameState.stageOneStarted = true;
    int frames = 0;
    // Nothing is active before the first update, so the first round runs regardless. The limit of
    // 1000 ends the loop if the remark never does.
    for (; frames < 1000 && (frames == 0 || words.active); ++frames) {
        words.Update();
        // As the stage's draw does, every frame.
        words.Hide();
        EXPECT_EQ(words.bubble.alpha, 0.0f);
        EXPECT_EQ(words.textPanel.alpha, 0.0f);
        EXPECT_FALSE(words.speaker.visible);
        // The font pass is called directly because Frame() would leave no room to hide the
        // assistant between the update and the typing. It must still run while hidden, since the
        // typing advances there.
        services.manager->DrawFonts();
    }
    EXPECT_TRUE(words.records.at(kStartRemark).used);
}

TEST_F(Assistant, WithoutItsFileTheAssistantStaysSilent) {
    // The constructor has already written the file, so it is removed before the setup tries to
    // read it.
    fs::remove(WordFilePath(WordLanguage::Japanese, root));
    testing::internal::CaptureStderr();
    words.SetUpFirstStage();
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("cannot be opened"), std::string::npos) << told;
    // Two events are raised, yet with no records to choose from they must bring neither a remark
    // nor karma.
    gameState.stageOneStarted = true;
    gameState.checkpoint14Touched = true;
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
    }
    EXPECT_EQ(WordBeingSpoken(), std::nullopt);
    EXPECT_EQ(gameState.karma, 0);
}

} // namespace
