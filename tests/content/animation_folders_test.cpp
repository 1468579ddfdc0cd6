#include "content_paths.hpp"
#include "engine/data/csv_table.hpp"
#include "engine/graphics/board_polygon.hpp"
#include "engine/graphics/texture_resource_manager.hpp"
#include "engine/platform/headless_render_device.hpp"
#include "tests/engine/graphics/graphics_test_support.hpp"
#include "tools/baker/animations/animation_catalogue.hpp"
#include "tools/baker/animations/effect_list.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using Karst::DirectX::Primitive::BoardPolygon;

using Baker::kEffectListPath;
/// Rows 0 to 26 serve effect types 8 to 34.
constexpr int kEffectRows = 27;
constexpr int kEffectColumns = 7;

/// Folders the game loads by their literal names.
const std::vector<std::string> kNamedFolders = {
    "Resource/Texture/Effect/LayerMoveIn",
    "Resource/Texture/Effect/LayerMoveOut",
    "Resource/Texture/Effect/ItemActivate/NurseCall",
    "Resource/Texture/SilhouetteItem/Bike",
    "Resource/Texture/AssistantWords",
};

class AnimationFolders : public ::testing::Test {
protected:
    /// Loads the folder into a fresh board as the game does and checks that every cel of every
    /// sequence names a picture the texture cache can load.
    void ExpectFolderPlays(const std::string& folder) {
        SCOPED_TRACE(folder);
        BoardPolygon board;
        board.CreateBoard(std::nullopt, {1.0f, 1.0f}, {0, 0, 0}, 0, 0.0f);
        board.LoadFolder(InDataRoot(folder));
        ASSERT_FALSE(board.animations.empty());
        ASSERT_NE(board.current, nullptr);
        for (const auto& animation : board.animations) {
            ASSERT_FALSE(animation->imagePaths.empty());
            for (const std::string& image : animation->imagePaths) {
                const auto* resource = services.textures->Acquire(image);
                EXPECT_NE(resource->texture, Karst::Platform::kNoTexture) << image;
                services.textures->Release(image);
            }
        }
        // The selected sequence hands its first cel to the board at the first draw.
        EXPECT_TRUE(board.Advance(board));
        EXPECT_EQ(board.resourceName, board.current->imagePaths.front());
    }

    GraphicsServices services{std::make_unique<Karst::Platform::HeadlessRenderDevice>(1024, 768)};
};

TEST_F(AnimationFolders, EveryFolderTheGameNamesPlaysThroughTheAnimeController) {
    for (const std::string& folder : kNamedFolders) {
        ExpectFolderPlays(folder);
    }
}

TEST_F(AnimationFolders, EveryEffectListRowNamesAFolderThatPlays) {
    const CsvTable list(DataRoot() / kEffectListPath);
    ASSERT_EQ(list.rowCount, kEffectRows);
    for (int row = 0; row < list.rowCount; ++row) {
        ExpectFolderPlays(list.Cell(row, 0).text);
    }
}

TEST(EffectList, EachRowHoldsAFolderABoardSizeAPaceOffsetsAndAnAlpha) {
    const CsvTable list(DataRoot() / kEffectListPath);
    ASSERT_EQ(list.columnCount, kEffectColumns);
    EXPECT_EQ(list.columnTypes, (std::vector<std::int32_t>{0, 1, 1, 1, 1, 1, 1}));
    ASSERT_EQ(list.cells.size(), static_cast<std::size_t>(kEffectRows * kEffectColumns));
    for (int row = 0; row < kEffectRows; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_GT(list.Cell(row, 1).value, 0.0f);
        EXPECT_GT(list.Cell(row, 2).value, 0.0f);
        EXPECT_GE(static_cast<int>(list.Cell(row, 3).value), 1)
            << "frames per cel are truncated to an integer";
        EXPECT_GT(list.Cell(row, 6).value, 0.0f);
        EXPECT_LE(list.Cell(row, 6).value, 1.0f);
    }
}

TEST(EffectList, NamesEveryEffectTheBakerPaints) {
    // A painter no row asks for is only reported by the bake; it should leave with its row.
    const CsvTable list(DataRoot() / kEffectListPath);
    std::set<std::string> listed;
    for (int row = 0; row < list.rowCount; ++row) {
        listed.insert(list.Cell(row, 0).text);
    }
    for (const auto& [folder, effect] : Baker::EffectCatalogue()) {
        EXPECT_TRUE(listed.contains(folder)) << folder;
    }
}

TEST(EffectList, TheBombExplosionLastsAsLongAsItsAnimationShows) {
    // Row 0 (type 8): the explosion body lives for (cels × frames per cel) / 2 frames.
    const CsvTable list(DataRoot() / kEffectListPath);
    const int cels = Baker::EffectCatalogue().at(list.Cell(0, 0).text).cels;
    const int life = cels * static_cast<int>(list.Cell(0, 3).value) / 2;
    EXPECT_GE(life, 15);
    EXPECT_LE(life, 45);
}

} // namespace
