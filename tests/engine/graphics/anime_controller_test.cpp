/*
 * Writes small effect folders into a temporary folder, loads them into a board and checks which
 * picture the board shows draw by draw. LoadFolder turns the CSV tables into sequences and selects
 * one, Advance puts the picture due at frameCounter on the board and moves the counter on, and
 * Draw does the same as part of drawing. The board is passed to its own Advance because it both
 * holds the sequences and shows the result. Use counts in the shared texture cache tell who still
 * holds a picture.
 */
#include "engine/graphics/anime_controller.hpp"
#include "engine/graphics/board_polygon.hpp"
#include "engine/platform/headless_render_device.hpp"
#include "graphics_test_support.hpp"
#include "tests/support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Karst::DirectX::Primitive::BoardPolygon;

/// An effect folder with two sequences: "Burst" of three pictures and "Smoke" of one.
class TextureAnimations : public ::testing::Test {
protected:
    // The tables carry a row of column names and a row of column types before the data. The blanks
    // after "Smoke" and "s0.png" are deliberate: the loader has to cut them off to find the
    // sub-folder and the picture. The board gets corners but no picture, so its resource name
    // starts out empty.
    TextureAnimations() {
        std::filesystem::create_directories(folder.path / "Effect" / "Burst");
        std::filesystem::create_directories(folder.path / "Effect" / "Smoke");
        std::filesystem::create_directories(folder.path / "Bubble" / "Talk");
        folder.Write("Effect/TypeData.csv", "Name,Note\nstring,string\nBurst,first\nSmoke ,second\n");
        folder.Write("Effect/Burst/AnimeData.csv", "File\nstring\nb0.png\nb1.png\nb2.png\n");
        folder.Write("Effect/Smoke/AnimeData.csv", "File\nstring\ns0.png  \n");
        folder.Write("Bubble/TypeData.csv", "Name\nstring\nTalk\n");
        folder.Write("Bubble/Talk/AnimeData.csv", "File\nstring\nt0.png\nt1.png\n");
        board.CreateBoard(std::nullopt, {1.0f, 1.0f}, {0, 0, 0}, 0, 0.0f);
    }

    std::string Effect() const { return (folder.path / "Effect").string(); }
    /// The picture the board shows, by file name.
    std::string Shown() const { return std::filesystem::path(board.resourceName).filename().string(); }

    // Declared before the board, so it is destroyed after it and the texture cache still exists
    // when the board gives its pictures back.
    GraphicsServices services{std::make_unique<Karst::Platform::HeadlessRenderDevice>(1024, 768)};
    TempFolder folder;
    BoardPolygon board;
};

TEST_F(TextureAnimations, AFolderGivesOneSequencePerSubFolderAndSelectsTheFirst) {
    board.LoadFolder(Effect());
    ASSERT_EQ(board.animations.size(), 2u);
    const std::string burst = Effect() + "/Burst/";
    EXPECT_EQ(board.animations[0]->imagePaths,
              (std::vector<std::string>{burst + "b0.png", burst + "b1.png", burst + "b2.png"}));
    EXPECT_EQ(board.animations[1]->imagePaths, (std::vector<std::string>{Effect() + "/Smoke/s0.png"}))
        << "names are read up to their first blank";
    EXPECT_EQ(board.animations[0]->framesPerImage, 5u);
    EXPECT_TRUE(board.animations[0]->loop);
    EXPECT_EQ(board.current, board.animations[0].get());
    EXPECT_FALSE(board.unselected);
    EXPECT_EQ(board.frameCounter, 0);
    // The selected sequence's pictures are held in the cache; the other's are not.
    ASSERT_EQ(board.current->textures.size(), 3u);
    EXPECT_EQ(services.textures->Find(burst + "b1.png")->useCount, 1);
    EXPECT_EQ(services.textures->Find(Effect() + "/Smoke/s0.png"), nullptr);
}

TEST_F(TextureAnimations, ASecondFolderOnlyAppendsAndKeepsTheSelection) {
    board.LoadFolder(Effect());
    // Two draws leave the counter at 2, so a selection made anew by the second load would show as
    // a counter of 0.
    board.Advance(board);
    board.Advance(board);
    board.LoadFolder((folder.path / "Bubble").string());
    ASSERT_EQ(board.animations.size(), 3u);
    EXPECT_EQ(board.current, board.animations[0].get());
    EXPECT_EQ(board.frameCounter, 2);
}

TEST_F(TextureAnimations, ALoopingSequenceShowsEachPictureForItsDrawsAndTheLastOneDrawLonger) {
    board.LoadFolder(Effect());
    std::vector<std::string> shown;
    // Three pictures at 5 draws make 15, but a full round takes 16; 18 draws therefore reach two
    // into the next round.
    for (int draw = 0; draw < 18; ++draw) {
        EXPECT_TRUE(board.Advance(board));
        shown.push_back(Shown());
    }
    std::vector<std::string> expected;
    expected.insert(expected.end(), 5, "b0.png");
    expected.insert(expected.end(), 5, "b1.png");
    expected.insert(expected.end(), 6, "b2.png");
    expected.insert(expected.end(), 2, "b0.png");
    EXPECT_EQ(shown, expected);
}

TEST_F(TextureAnimations, ASequenceThatDoesNotLoopStaysOnItsLastPicture) {
    board.LoadFolder(Effect());
    board.current->loop = false;
    board.current->framesPerImage = 2;
    std::vector<std::string> shown;
    // Two draws for each of three pictures use up 6; the other 6 would reveal a return to the
    // first picture.
    for (int draw = 0; draw < 12; ++draw) {
        board.Advance(board);
        shown.push_back(Shown());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"b0.png", "b0.png", "b1.png", "b1.png", "b2.png", "b2.png",
                                               "b2.png", "b2.png", "b2.png", "b2.png", "b2.png", "b2.png"}));
    // The owner restarts it by writing the counter.
    board.frameCounter = 0;
    board.Advance(board);
    EXPECT_EQ(Shown(), "b0.png");
}

TEST_F(TextureAnimations, ZeroDrawsPerPictureCountsAsOne) {
    board.LoadFolder(Effect());
    board.current->framesPerImage = 0;
    std::vector<std::string> shown;
    for (int draw = 0; draw < 4; ++draw) {
        board.Advance(board);
        shown.push_back(Shown());
    }
    // The sequence still loops, so the second "b2.png" is the extra draw at the end of a round,
    // not a stop.
    EXPECT_EQ(shown, (std::vector<std::string>{"b0.png", "b1.png", "b2.png", "b2.png"}));
}

TEST_F(TextureAnimations, EveryDrawOfTheBoardAdvancesItsSequence) {
    board.LoadFolder(Effect());
    board.current->framesPerImage = 1;
    board.Draw();
    board.Draw();
    // The picture is chosen before the counter moves: the first draw shows picture 0 and leaves 1,
    // the second shows picture 1 and leaves 2.
    EXPECT_EQ(Shown(), "b1.png");
    EXPECT_EQ(board.frameCounter, 2);
}

TEST_F(TextureAnimations, WithoutSequencesNothingChanges) {
    EXPECT_FALSE(board.Advance(board));
    board.LoadFolder((folder.path / "Nowhere").string());
    EXPECT_TRUE(board.animations.empty());
    EXPECT_TRUE(board.unselected);
    EXPECT_FALSE(board.Advance(board));
    EXPECT_EQ(board.resourceName, "");
}

TEST_F(TextureAnimations, AGoneOwnerLetsGoOfEveryPictureItHeld) {
    auto owner = std::make_unique<BoardPolygon>();
    owner->LoadFolder(Effect());
    owner->Advance(*owner);
    EXPECT_EQ(services.textures->Find(Effect() + "/Burst/b0.png")->useCount, 2)
        << "the sequence's and the board's";
    owner.reset();
    // The fixture's own board has loaded nothing in this test, so the cache can become empty once
    // the owner is gone.
    EXPECT_TRUE(services.textures->Cache().empty());
}

} // namespace
