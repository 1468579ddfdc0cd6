/*
 * Checks the CSV tables below the data root in the form in which the engine's CsvTable reads them.
 * The ResourceLists tests look at the tables of names and files, and load each preloaded texture
 * through a headless device. The ParameterTables tests fix the values of single cells, including
 * the factor applied to some of them, and then check that each table is a complete grid. Cells are
 * found by position, so moving a column or row in a table breaks these tests.
 */
#include "content_paths.hpp"
#include "engine/data/csv_table.hpp"
#include "engine/graphics/texture_resource_manager.hpp"
#include "engine/platform/headless_render_device.hpp"
#include "tests/engine/graphics/graphics_test_support.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Type codes as they stand in the table's column types.
constexpr std::int32_t kString = 0;
constexpr std::int32_t kFloat = 1;

/// The texture lists the loading scene preloads.
const std::vector<std::string> kTextureLists = {
    "Resource/CSV/ResourceData/LayerObjectTextureData.csv",
    "Resource/CSV/AnimeData/LayerEffectAnimeData.csv",
    "Resource/CSV/AnimeData/ItemActivateEffectAnimeData.csv",
    "Resource/CSV/AnimeData/ItemCreateEffectAnimeData.csv",
};

// Takes the first column in row order. Duplicates are kept, so a list with a repeated name does
// not equal the expected one.
std::vector<std::string> Names(const CsvTable& table) {
    std::vector<std::string> names;
    for (int row = 0; row < table.rowCount; ++row) {
        names.push_back(table.Cell(row, 0).text);
    }
    return names;
}

void ExpectNameAndFileColumns(const CsvTable& table) {
    EXPECT_GE(table.columnCount, 2);
    // The next two lines index the types, so this must be fatal. It leaves only this helper, and
    // the calling test goes on.
    ASSERT_GE(table.columnTypes.size(), 2u);
    EXPECT_EQ(table.columnTypes[0], kString);
    EXPECT_EQ(table.columnTypes[1], kString);
    EXPECT_GT(table.rowCount, 0);
}

TEST(ResourceLists, EveryPreloadedTextureIsAPictureKeyedByItsOwnPath) {
    // The headless device lets textures be created without a window.
    GraphicsServices services{std::make_unique<Karst::Platform::HeadlessRenderDevice>(1024, 768)};
    for (const std::string& list : kTextureLists) {
        SCOPED_TRACE(list);
        const CsvTable table(DataRoot() / list);
        ExpectNameAndFileColumns(table);
        for (int row = 0; row < table.rowCount; ++row) {
            // Drawables acquire by path, so the preloaded name must be the path to be found again.
            EXPECT_EQ(table.Cell(row, 0).text, table.Cell(row, 1).text);
            const std::string file = table.Cell(row, 1).text;
            const auto* texture = services.textures->Acquire(InDataRoot(file));
            // The texture handle is checked too, since an entry alone does not show that a picture
            // was loaded.
            EXPECT_NE(texture->texture, Karst::Platform::kNoTexture) << file;
        }
    }
}

TEST(ResourceLists, TheMeshListNamesThePlayersSilhouetteMesh) {
    const CsvTable table(DataRoot() / "Resource/CSV/ResourceData/MeshData.csv");
    ExpectNameAndFileColumns(table);
    const auto names = Names(table);
    EXPECT_NE(std::find(names.begin(), names.end(), "Player"), names.end());
}

TEST(ResourceLists, TheAnimationListNamesEveryCharacterWithATuningFileNameThatWorks) {
    const CsvTable table(DataRoot() / "Resource/CSV/ResourceData/AnimeData.csv");
    ExpectNameAndFileColumns(table);
    // Compares order as well as content, so a new, missing or moved row fails.
    EXPECT_EQ(Names(table), (std::vector<std::string>{"Player1", "Player2", "Enemy", "Boss"}));
    for (int row = 0; row < table.rowCount; ++row) {
        const std::string path = table.Cell(row, 1).text;
        // The tuning file is the path cut at its first dot: only the extension may hold one.
        EXPECT_EQ(std::count(path.begin(), path.end(), '.'), 1) << path;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test for the prefix.
        EXPECT_EQ(path.rfind("Resource/Model/", 0), 0u) << path;
    }
}

TEST(ParameterTables, PlayerParametersGiveTheDefaultRunGravityAndJump) {
    const CsvTable table(DataRoot() / "Resource/CSV/ParamData/PlayerParam.csv");
    ASSERT_GE(table.cells.size(), 3u);
    EXPECT_EQ(table.columnTypes, (std::vector<std::int32_t>{kFloat, kFloat, kFloat}));
    // The cells hold ten times the value used: 150 gives 15, -7 gives -0.7 and 900 gives 90.
    EXPECT_FLOAT_EQ(table.CellAt(0).value * 0.1f, 15.0f);
    EXPECT_FLOAT_EQ(table.CellAt(1).value * 0.1f, -0.7f);
    EXPECT_FLOAT_EQ(table.CellAt(2).value * 0.1f, 90.0f);
}

TEST(ParameterTables, CharacterScalesDrawPlayerAndEnemiesAtModelSize) {
    const CsvTable table(DataRoot() / "Resource/CSV/ParamData/CharaScale.csv");
    ASSERT_GE(table.cells.size(), 2u);
    // The two cells are on different scales: cell 0 must hold 10 to give 1, while cell 1 holds 1
    // directly.
    EXPECT_FLOAT_EQ(table.CellAt(0).value * 0.1f, 1.0f) << "the player's scale is cell 0 × 0.1";
    EXPECT_FLOAT_EQ(table.CellAt(1).value, 1.0f) << "the enemies' scale is cell 1";
}

TEST(ParameterTables, BothCamerasStandSixtyFiveUnitsBack) {
    for (const char* list :
         {"Resource/CSV/ParamData/CameraParam.csv", "Resource/CSV/ParamData/BossCameraParam.csv"}) {
        const CsvTable table(DataRoot() / list);
        ASSERT_GE(table.cells.size(), 1u) << list;
        // The type is checked apart from the value, so a 65 stored as text fails here.
        EXPECT_EQ(table.CellAt(0).type, kFloat) << list;
        EXPECT_FLOAT_EQ(table.CellAt(0).value, 65.0f) << list;
    }
}

TEST(ParameterTables, EveryTableEndsItsLastRowWithANewline) {
    // A last line without a newline is read but not counted, and list readers would skip it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DataRoot() / "Resource/CSV")) {
        // Other file types are passed over, and so is this one table, which is not held to the
        // rule.
        if (entry.path().extension() != ".csv" || entry.path().filename() == "PlayerPosLog.csv") {
            continue;
        }
        const CsvTable table(entry.path());
        EXPECT_GT(table.rowCount, 0) << entry.path();
        // Cells must fill the counted rows exactly: 3 rows of 2 columns make 6 cells. A last row
        // without its newline adds cells but no row, giving 8 cells against 6.
        EXPECT_EQ(table.cells.size(), static_cast<std::size_t>(table.rowCount * table.columnCount))
            << entry.path();
    }
}

} // namespace
