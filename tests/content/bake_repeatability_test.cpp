/*
 * Holds the baker to giving the same bytes each time: pictures and cels are painted again in
 * memory and compared with the files under the data root, and one effect folder is written twice
 * and compared file by file. The data root must therefore have been baked by the same painters
 * before these tests run. The remaining tests check the font with its licence, and how contact
 * sheets name and split their pages.
 */
#include "content_paths.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/baker/animations/animation_catalogue.hpp"
#include "tools/baker/animations/effect_list.hpp"
#include "tools/baker/core/contact_sheet.hpp"
#include "tools/baker/core/lettering.hpp"
#include "tools/baker/font/font_category.hpp"
#include "tools/baker/textures/texture_catalogue.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BakeRepeatability, EveryBakedPictureOnDiskIsWhatTheBakerPaintsAgain) {
    // The build baked these in another process; painting them again must give the same bytes.
    for (const Baker::Picture& picture : Baker::TexturePictures()) {
        SCOPED_TRACE(picture.path);
        EXPECT_EQ(Baker::Render(picture)->PngBytes(), ReadWholeFile(DataRoot() / picture.path));
    }
}

TEST(BakeRepeatability, AnimationCelsOnDiskAreWhatTheBakerPaintsAgain) {
    const auto effects = Baker::EffectListFlipBooks(DataRoot());
    // The loop below dereferences the optional, so a list that gives no books has to stop the test
    // here.
    ASSERT_TRUE(effects.has_value());
    // Pointers let the loop walk both collections without copying them.
    for (const auto* books : {&*effects, &Baker::NamedFlipBooks()}) {
        for (const Baker::FlipBook& book : *books) {
            const Baker::Sequence& sequence = book.sequences.front();
            // Cels count from zero, so a sequence of 6 is compared at cel 5.
            const int lastCel = sequence.cels - 1;
            SCOPED_TRACE(book.folder);
            EXPECT_EQ(Baker::RenderCel(sequence, lastCel)->PngBytes(),
                      ReadWholeFile(DataRoot() / Baker::CelPath(book, sequence, lastCel)));
        }
    }
}

TEST(BakeRepeatability, TwoBakesOfAFolderWriteTheSameFiles) {
    TempFolder first;
    TempFolder second;
    const auto& [folder, effect] = *Baker::EffectCatalogue().begin();
    const Baker::FlipBook book = Baker::EffectFlipBook(folder, effect);
    ASSERT_TRUE(Baker::WriteFlipBook(book, first.path));
    ASSERT_TRUE(Baker::WriteFlipBook(book, second.path));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(first.path)) {
        if (entry.is_regular_file()) {
            // The relative path is what pairs the two files, as the temporary roots differ.
            const auto relative = std::filesystem::relative(entry.path(), first.path);
            EXPECT_EQ(ReadWholeFile(entry.path()), ReadWholeFile(second.path / relative)) << relative;
        }
    }
}

TEST(BakedFont, TheGameFontIsTheInstalledRoundedFaceWithItsLicence) {
    const std::string font = ReadWholeFile(DataRoot() / Baker::kGameFontPath);
    // Two empty files would compare equal, so an empty font is ruled out first.
    ASSERT_FALSE(font.empty());
    EXPECT_EQ(font, ReadWholeFile(Baker::kInstalledFontFile));
    const std::string licence = ReadWholeFile(DataRoot() / Baker::kGameFontLicencePath);
    EXPECT_NE(licence.find("Apache"), std::string::npos);
    EXPECT_NE(licence.find("Motoya"), std::string::npos);
}

TEST(ContactSheet, PagesAfterTheFirstAreNumberedBeforeTheExtension) {
    EXPECT_EQ(Baker::ContactSheetPage("out/sheet.png", 1), std::filesystem::path("out/sheet.png"));
    EXPECT_EQ(Baker::ContactSheetPage("out/sheet.png", 3), std::filesystem::path("out/sheet-3.png"));
    EXPECT_EQ(Baker::ContactSheetPage("sheet", 2), std::filesystem::path("sheet-2"));
}

TEST(ContactSheet, EntriesFillAsManyPagesAsTheyNeed) {
    TempFolder folder;
    std::vector<Baker::SheetEntry> entries;
    for (int i = 0; i < 30; ++i) {
        entries.push_back({"entry", [] { return std::make_unique<Baker::Canvas>(8, 8); }});
    }
    ASSERT_TRUE(Baker::WriteContactSheet(entries, folder.path / "sheet.png"));
    // Thirty entries need a second page but not a third, so a page holds from 15 to 29; a page
    // size outside that range breaks these checks.
    EXPECT_TRUE(std::filesystem::exists(folder.path / "sheet.png"));
    EXPECT_TRUE(std::filesystem::exists(folder.path / "sheet-2.png"));
    EXPECT_FALSE(std::filesystem::exists(folder.path / "sheet-3.png"));
}

} // namespace
