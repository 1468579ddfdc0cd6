// The baker takes the effect folders, and their order, from the effect list alone: each row's
// folder gets its painter from the catalogue by name, and a row no painter serves stops the bake
// with the row named.
#include "content_paths.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/baker/animations/animation_catalogue.hpp"
#include "tools/baker/animations/effect_list.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kHeader = "Folder,BoardWidth,BoardHeight,FramesPerCel,OffsetX,OffsetY,Alpha\n"
                                "string,float,float,float,float,float,float\n";
// Hit and Walk must have painters in the catalogue and Unpainted must not; the tests below rest on
// that.
const std::string kHit = "Resource/Texture/Effect/Enemy/Hit";
const std::string kWalk = "Resource/Texture/Effect/Player/Walk";
const std::string kUnpainted = "Resource/Texture/Effect/Enemy/Unpainted";

// A 40 by 40 board, 2 frames per cel, no offset and full alpha, in the header's column order. No
// newline is added, so callers decide how the last row ends.
std::string Row(const std::string& folder) { return folder + ",40,40,2,0,0,1"; }

/// A data root holding only an effect list with the given text after its two header lines.
class EffectListRoot {
public:
    // No value leaves the root without a list file, while an empty string writes one with headers
    // and no rows. The list's parent folders are created before it is written.
    explicit EffectListRoot(const std::optional<std::string>& rows) {
        if (rows) {
            std::filesystem::create_directories((folder.path / Baker::kEffectListPath).parent_path());
            folder.Write(Baker::kEffectListPath, kHeader + *rows);
        }
    }
    const std::filesystem::path& Path() const { return folder.path; }

private:
    TempFolder folder;
};

// Keeps order and repeats, which the comparison with a case's folders depends on.
std::vector<std::string> FoldersOf(const std::vector<Baker::FlipBook>& books) {
    std::vector<std::string> folders;
    for (const Baker::FlipBook& book : books) {
        folders.push_back(book.folder);
    }
    return folders;
}

TEST(EffectListBake, FoldersFollowTheListsRowsWhateverTheirOrder) {
    struct Case {
        const char* what;
        std::string rows;
        std::vector<std::string> folders;
    };
    // The three cases rule out putting the rows in catalogue order, losing a last row that has no
    // newline, and merging rows that share a folder.
    const std::vector<Case> cases{
        {"catalogue order reversed", Row(kWalk) + "\n" + Row(kHit) + "\n", {kWalk, kHit}},
        {"last row without a newline", Row(kHit) + "\n" + Row(kWalk), {kHit, kWalk}},
        {"a folder twice", Row(kHit) + "\n" + Row(kHit) + "\n", {kHit, kHit}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        const EffectListRoot root(item.rows);
        const auto books = Baker::EffectListFlipBooks(root.Path());
        ASSERT_TRUE(books.has_value());
        EXPECT_EQ(FoldersOf(*books), item.folders);
    }
}

TEST(EffectListBake, AFolderGetsItsOwnPainterWhateverRowItStandsIn) {
    // Alone in row 0, the walk's dust must come out as the full list baked it in its own row.
    const EffectListRoot root(Row(kWalk) + "\n");
    const auto books = Baker::EffectListFlipBooks(root.Path());
    ASSERT_TRUE(books.has_value());
    ASSERT_EQ(books->size(), 1u);
    const Baker::FlipBook& book = books->front();
    const Baker::Sequence& sequence = book.sequences.front();
    const Baker::EffectCels& walk = Baker::EffectCatalogue().at(kWalk);
    EXPECT_EQ(sequence.cels, walk.cels);
    EXPECT_EQ(sequence.width, walk.size);
    EXPECT_EQ(sequence.height, walk.size);
    // The left side comes from the one-row list, the right from the full bake in the data root.
    // CelPath is relative to the root, so one book serves for both. Cel 1 is the second, so the
    // walk needs at least two.
    EXPECT_EQ(Baker::RenderCel(sequence, 1)->PngBytes(), ReadWholeFile(DataRoot() / Baker::CelPath(book, sequence, 1)));
}

TEST(EffectListBake, ARowWithoutAPainterFailsTheBakeAndNamesItsLine) {
    const EffectListRoot root(Row(kHit) + "\n" + Row(kUnpainted) + "\n");
    testing::internal::CaptureStderr();
    const auto books = Baker::EffectListFlipBooks(root.Path());
    // Ending the capture before the checks lets a failing check print the messages.
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(books.has_value());
    EXPECT_NE(messages.find(std::string(Baker::kEffectListPath) + ":4: the folder \"" + kUnpainted + "\""),
              std::string::npos)
        << messages;
}

TEST(EffectListBake, APainterNoRowAsksForIsReportedWithoutFailingTheBake) {
    const EffectListRoot root(Row(kHit) + "\n");
    testing::internal::CaptureStderr();
    const auto books = Baker::EffectListFlipBooks(root.Path());
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(books.has_value());
    // Walk has a painter but no row, so it must be reported; Hit has both and must not be.
    EXPECT_NE(messages.find(kWalk), std::string::npos) << messages;
    EXPECT_EQ(messages.find(kHit), std::string::npos) << messages;
}

TEST(EffectListBake, AMissingOrEmptyListFailsTheBake) {
    for (const std::optional<std::string>& rows : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        SCOPED_TRACE(rows ? "empty" : "missing");
        const EffectListRoot root(rows);
        testing::internal::CaptureStderr();
        // This call has to run before the next line reads the captured text, or there would be no
        // message to find.
        EXPECT_FALSE(Baker::EffectListFlipBooks(root.Path()).has_value());
        EXPECT_NE(testing::internal::GetCapturedStderr().find("effect list"), std::string::npos);
    }
}

} // namespace
