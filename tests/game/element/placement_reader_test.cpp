/*
 * Checks the readers that turn placement XML into object, character and check-point rows. Many
 * checks are table cases: a case holds a file's text, the rows expected from it and the messages
 * expected on stderr, and one shared helper writes the file, runs the reader and compares both.
 * Small builders make the XML and the matching expected rows, and the line numbers in the messages
 * rest on their line layout. The closing tests cover unreadable files, the limits on size, nesting
 * and row count, the change to world units and the file names of a stage.
 */
#include "game/element/placement_reader.hpp"
#include "tests/support/temp_folder.hpp"

#include <cstdint>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// Stands outside the unnamed namespace because GoogleTest finds PrintTo by argument-dependent
// lookup, in the namespace of the row type. It makes a failed comparison show the fields by name.
void PrintTo(const ObjectPlacementRow& row, std::ostream* out) {
    *out << "{type \"" << row.type << "\", paths [";
    // Quotes around each path keep an empty path visible in the output.
    for (const std::string& path : row.resourcePaths) {
        *out << " \"" << path << "\"";
    }
    *out << " ], polygon \"" << row.polygonPath << "\", layer " << row.layer << ", at (" << row.x << ", "
         << row.y << ", " << row.z << ")}";
}

void PrintTo(const CharacterPlacementRow& row, std::ostream* out) {
    *out << "{type \"" << row.type << "\", layer " << row.layer << ", at (" << row.x << ", " << row.y << ", "
         << row.z << "), wanders " << row.wanders << ", jumps " << row.jumps << "}";
}

void PrintTo(const CheckPointPlacementRow& row, std::ostream* out) {
    *out << "{type " << row.type << ", at (" << row.x << ", " << row.y << ", " << row.z << "), size "
         << row.width << " x " << row.height << ", level " << row.depthLevel << "}";
}

namespace {

using testing::HasSubstr;
using testing::IsEmpty;

// Expected where the text 1e300 is read: a value too big for float is held at this limit, and its
// negative at the other end.
constexpr float kLargestFloat = std::numeric_limits<float>::max();
constexpr std::int32_t kLargestInt = std::numeric_limits<std::int32_t>::max();

// One file and what reading it must give. The row type is a parameter, so the three readers share
// the same checks.
template <typename Row>
struct FileCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores, and
    // must differ within a suite.
    const char* name;
    // The whole file as written to disk, root element included, so a case can also hold broken XML
    // or nothing.
    std::string xml;
    std::vector<Row> rows;
    /// Each must appear exactly once on stderr; none expected means stderr stays silent.
    std::vector<std::string> messages;
};

template <typename Row>
void PrintTo(const FileCase<Row>& fileCase, std::ostream* out) {
    *out << fileCase.name;
}

// Counts overlapping matches too, as each search starts one character after the last hit: "aa" is
// found twice in "aaa".
std::size_t CountOf(const std::string& text, const std::string& fragment) {
    std::size_t count = 0;
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) {
        ++count;
    }
    return count;
}

template <typename Row, typename Reader>
void ExpectFileReadsAsCase(const FileCase<Row>& fileCase, Reader reader) {
    TempFolder folder;
    const std::filesystem::path file = folder.Write("placement.xml", fileCase.xml);
    testing::internal::CaptureStderr();
    const std::vector<Row> rows = reader(file);
    // Fetching the text also ends the capture, so it is taken once and kept for the checks below.
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_EQ(rows, fileCase.rows);
    if (fileCase.messages.empty()) {
        EXPECT_THAT(errors, IsEmpty());
    }
    for (const std::string& message : fileCase.messages) {
        // A count of exactly one fails both for a missing message and for one that is repeated,
        // for example once per lacking element.
        EXPECT_EQ(CountOf(errors, message), 1u) << "\"" << message << "\" in:\n" << errors;
    }
    // Goes through all lines, also those the case does not list, so a message without its path
    // cannot pass unnoticed. Empty output gives no line and no check.
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(line.starts_with(file.string())) << "every message names its file: " << line;
    }
}

std::string CaseName(const char* name) {
    return name;
}

// ----- object and material placement -------------------------------------------------------

std::string ObjectFile(const std::string& rows) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ObjectData>\n" + rows + "</ObjectData>\n";
}

std::string ObjectRowXml(const std::string& type, const std::string& layer, const std::string& position) {
    return "  <ObjectPlacement>\n    <ObjectType>" + type +
           "</ObjectType>\n    <ObjectResourcePath>Resource/Texture/piece.png</ObjectResourcePath>\n"
           "    <ObjectPolygonDataPath>Resource/Polygon/piece.obj</ObjectPolygonDataPath>\n    "
           "<ObjectLayer>" +
           layer + "</ObjectLayer>\n    <ObjectPosition>" + position +
           "</ObjectPosition>\n  </ObjectPlacement>\n";
}

// The row that ObjectRowXml should read back as; its two paths must stay the same as the ones
// written there.
ObjectPlacementRow ObjectRow(const std::string& type, std::int32_t layer, float x, float y, float z) {
    return {type, {"Resource/Texture/piece.png"}, "Resource/Polygon/piece.obj", layer, x, y, z};
}

class ObjectPlacementFile : public testing::TestWithParam<FileCase<ObjectPlacementRow>> {};

// The cases separate two kinds of gap. A row that lacks an element altogether is dropped with one
// message, while an element that is there but empty or short keeps the row: the position "7 8"
// reads as 7, 8, 0 and is reported, and the layer "abc" reads as 0 without a message.
TEST_P(ObjectPlacementFile, ReadsAsExpected) {
    ExpectFileReadsAsCase(GetParam(), ReadObjectPlacementFile);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(PlacementReader, ObjectPlacementFile, testing::Values(
    FileCase<ObjectPlacementRow>{"TwoResourcePathsAreKeptInDocumentOrder", ObjectFile(
        "<ObjectPlacement><ObjectType>Layer</ObjectType>"
        "<ObjectResourcePath>Resource/Texture/front.png</ObjectResourcePath>"
        "<ObjectResourcePath>Resource/Texture/back.png</ObjectResourcePath>"
        "<ObjectPolygonDataPath>Resource/Polygon/hill.obj</ObjectPolygonDataPath>"
        "<ObjectLayer>2</ObjectLayer><ObjectPosition>100 -50 0</ObjectPosition></ObjectPlacement>"),
        {{"Layer", {"Resource/Texture/front.png", "Resource/Texture/back.png"}, "Resource/Polygon/hill.obj",
          2,
          100.0f, -50.0f, 0.0f}}, {}},
    FileCase<ObjectPlacementRow>{"AResourcePathAfterOtherElementsStillCounts", ObjectFile(
        "<ObjectPlacement><ObjectResourcePath>a.png</ObjectResourcePath><ObjectType>Layer</ObjectType>"
        "<ObjectResourcePath>b.png</ObjectResourcePath><ObjectPolygonDataPath>p.obj</ObjectPolygonDataPath>"
        "<ObjectLayer>1</ObjectLayer><ObjectPosition>1 2 3</ObjectPosition></ObjectPlacement>"),
        {{"Layer", {"a.png", "b.png"}, "p.obj", 1, 1.0f, 2.0f, 3.0f}}, {}},
    FileCase<ObjectPlacementRow>{"RowsComeInDocumentOrderAndOtherElementsAreSkipped", ObjectFile(
        ObjectRowXml("CircleMaterial", "0", "10 20 0") + "  <Note>not a row</Note>\n" +
        ObjectRowXml("Pendulum", "3", "-10 5 0")),
        {ObjectRow("CircleMaterial", 0, 10.0f, 20.0f, 0.0f), ObjectRow("Pendulum", 3, -10.0f, 5.0f, 0.0f)},
        {}},
    FileCase<ObjectPlacementRow>{"ARowLackingAnElementIsSkippedAndReportedOnce", ObjectFile(
        ObjectRowXml("Layer", "0", "1 1 1") +
        "  <ObjectPlacement><ObjectType>Layer</ObjectType><ObjectResourcePath>x.png</ObjectResourcePath>"
        "<ObjectPolygonDataPath>x.obj</ObjectPolygonDataPath><ObjectPosition>5 5 5</ObjectPosition>"
        "</ObjectPlacement>\n" +
        ObjectRowXml("Layer", "4", "2 2 2")),
        {ObjectRow("Layer", 0, 1.0f, 1.0f, 1.0f), ObjectRow("Layer", 4, 2.0f, 2.0f, 2.0f)},
        {"row 2 (line 10) lacks <ObjectLayer>; row skipped"}},
    FileCase<ObjectPlacementRow>{"ARowWithoutAnyResourcePathIsSkipped", ObjectFile(
        "<ObjectPlacement><ObjectType>Layer</ObjectType><ObjectPolygonDataPath>x.obj</ObjectPolygonDataPath>"
        "<ObjectLayer>1</ObjectLayer><ObjectPosition>5 5 5</ObjectPosition></ObjectPlacement>"),
        {}, {"row 1 (line 3) lacks <ObjectResourcePath>; row skipped"}},
    FileCase<ObjectPlacementRow>{"ARowLackingSeveralElementsIsReportedInOneLine", ObjectFile(
        "<ObjectPlacement><ObjectType>Layer</ObjectType></ObjectPlacement>"),
        {},
        {"lacks <ObjectResourcePath>, <ObjectPolygonDataPath>, <ObjectLayer>, <ObjectPosition>; "
         "row skipped"}},
    FileCase<ObjectPlacementRow>{"AShortPositionReadsTheMissingNumbersAsZero", ObjectFile(
        ObjectRowXml("Layer", "1", "7 8")),
        {ObjectRow("Layer", 1, 7.0f, 8.0f, 0.0f)},
        {"row 1 (line 3): <ObjectPosition> holds 2 of 3 numbers; the missing numbers read as 0"}},
    FileCase<ObjectPlacementRow>{"APositionStopsAtTheFirstTextThatIsNoNumber", ObjectFile(
        ObjectRowXml("Layer", "1", "1.5 x 4")),
        {ObjectRow("Layer", 1, 1.5f, 0.0f, 0.0f)}, {"<ObjectPosition> holds 1 of 3 numbers"}},
    FileCase<ObjectPlacementRow>{"APositionTakesExponentsAndIgnoresExtraNumbers", ObjectFile(
        ObjectRowXml("Layer", "1", "1e2\t-5e-1\n 2.25 99")),
        {ObjectRow("Layer", 1, 100.0f, -0.5f, 2.25f)}, {}},
    FileCase<ObjectPlacementRow>{"NumbersBeyondTheFloatRangeStopAtItsLargest", ObjectFile(
        ObjectRowXml("Layer", "1", "1e300 -1e300 0.1")),
        {ObjectRow("Layer", 1, kLargestFloat, -kLargestFloat, 0.1f)}, {}},
    FileCase<ObjectPlacementRow>{"ALayerReadsAsItsLeadingWholeNumber", ObjectFile(
        ObjectRowXml("Layer", "12abc", "0 0 0") + ObjectRowXml("Layer", " -3", "0 0 0") +
        ObjectRowXml("Layer", "abc", "0 0 0") + ObjectRowXml("Layer", "2.9", "0 0 0") +
        ObjectRowXml("Layer", "99999999999", "0 0 0")),
        {ObjectRow("Layer", 12, 0, 0, 0), ObjectRow("Layer", -3, 0, 0, 0), ObjectRow("Layer", 0, 0, 0, 0),
         ObjectRow("Layer", 2, 0, 0, 0), ObjectRow("Layer", kLargestInt, 0, 0, 0)}, {}},
    FileCase<ObjectPlacementRow>{"EmptyElementsReadAsEmptyTextAndZero", ObjectFile(
        "<ObjectPlacement><ObjectType/><ObjectResourcePath></ObjectResourcePath><ObjectPolygonDataPath/>"
        "<ObjectLayer/><ObjectPosition/></ObjectPlacement>"),
        {{"", {""}, "", 0, 0.0f, 0.0f, 0.0f}}, {"<ObjectPosition> holds 0 of 3 numbers"}},
    FileCase<ObjectPlacementRow>{"ARootWithoutRowsHasNoRowsAndNoComplaint", ObjectFile(""), {}, {}},
    FileCase<ObjectPlacementRow>{"AnotherRootElementGivesNoRows",
        "<CharacterData>" + ObjectRowXml("Layer", "1", "1 1 1") + "</CharacterData>",
        {}, {": no <ObjectData> element; no rows"}},
    FileCase<ObjectPlacementRow>{"AFileThatIsNotXmlGivesNoRows",
        "<ObjectData>\n<ObjectPlacement><ObjectType>Layer</ObjectType>\n",
        {}, {"not readable as XML"}},
    FileCase<ObjectPlacementRow>{"AnEmptyFileGivesNoRows", "", {}, {"not readable as XML"}}),
    [](const auto& caseInfo) { return CaseName(caseInfo.param.name); });
// clang-format on

// ----- character placement ----------------------------------------------------------------

std::string CharacterRowXml(const std::string& position, const std::string& wanders,
                            const std::string& jumps) {
    // The whole row stays on one line, so a following row starts on the next one. The flags are
    // passed as text because the cases try spellings such as "True", "1" and the empty text.
    return "<CharacterPlacement><CharacterType>Enemy</CharacterType><CharacterLayer>2</CharacterLayer>"
           "<CharacterPosition>" +
           position + "</CharacterPosition><CharacterWanderTypeCheckFlag>" + wanders +
           "</CharacterWanderTypeCheckFlag><CharacterJumpTypeCheckFlag>" + jumps +
           "</CharacterJumpTypeCheckFlag></CharacterPlacement>\n";
}

std::string CharacterFile(const std::string& rows) {
    return "<CharacterData>\n" + rows + "</CharacterData>\n";
}

CharacterPlacementRow CharacterRow(float x, float y, float z, bool wanders, bool jumps) {
    return {"Enemy", 2, x, y, z, wanders, jumps};
}

class CharacterPlacementFile : public testing::TestWithParam<FileCase<CharacterPlacementRow>> {};

// Only the exact lower-case text sets a flag: "True" and "true" in one row give false and true. A
// flag that is empty reads as false, but a flag element that is missing drops the row.
TEST_P(CharacterPlacementFile, ReadsAsExpected) {
    ExpectFileReadsAsCase(GetParam(), ReadCharacterPlacementFile);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(PlacementReader, CharacterPlacementFile, testing::Values(
    FileCase<CharacterPlacementRow>{"PositionsAreInWorldUnits", CharacterFile(
        CharacterRowXml("100 -50 0", "true", "false")),
        {CharacterRow(100.0f, -50.0f, 0.0f, true, false)}, {}},
    FileCase<CharacterPlacementRow>{"AFlagIsSetOnlyByTheExactTextTrue", CharacterFile(
        CharacterRowXml("0 0 0", "True", "true") + CharacterRowXml("0 0 0", "1", "TRUE") +
        CharacterRowXml("0 0 0", "", "yes")),
        {CharacterRow(0, 0, 0, false, true), CharacterRow(0, 0, 0, false, false),
         CharacterRow(0, 0, 0, false, false)}, {}},
    FileCase<CharacterPlacementRow>{"ARowWithoutAFlagIsSkipped", CharacterFile(
        "<CharacterPlacement><CharacterType>Enemy</CharacterType><CharacterLayer>1</CharacterLayer>"
        "<CharacterPosition>1 2 3</CharacterPosition>"
        "<CharacterWanderTypeCheckFlag>true</CharacterWanderTypeCheckFlag></CharacterPlacement>\n" +
        CharacterRowXml("4 5 6", "false", "true")),
        {CharacterRow(4.0f, 5.0f, 6.0f, false, true)},
        {"row 1 (line 2) lacks <CharacterJumpTypeCheckFlag>; row skipped"}},
    FileCase<CharacterPlacementRow>{"ObjectRowsInACharacterFileAreNoRows", CharacterFile(
        ObjectRowXml("Layer", "1", "1 1 1")), {}, {}}),
    [](const auto& caseInfo) { return CaseName(caseInfo.param.name); });
// clang-format on

// ----- check-point placement --------------------------------------------------------------

std::string CheckPointRowXml(const std::string& type, const std::string& position, const std::string& size,
                             const std::string& level) {
    // All four values are text, so a case can give a size with one number: "5" reads as width 5
    // and height 0, with a message.
    return "<CheckPointPlacement><Type>" + type + "</Type><Position>" + position + "</Position><Size>" +
           size + "</Size><DepthLevel>" + level + "</DepthLevel></CheckPointPlacement>\n";
}

std::string CheckPointFile(const std::string& rows) {
    return "<CheckPointData>\n" + rows + "</CheckPointData>\n";
}

class CheckPointPlacementFile : public testing::TestWithParam<FileCase<CheckPointPlacementRow>> {};

// Expected rows are written as seven values in field order: type, x, y, z, width, height, level.
// The first case reads 14, 120.5, -8, 1, 6, 30, 2.
TEST_P(CheckPointPlacementFile, ReadsAsExpected) {
    ExpectFileReadsAsCase(GetParam(), ReadCheckPointPlacementFile);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(PlacementReader, CheckPointPlacementFile, testing::Values(
    FileCase<CheckPointPlacementRow>{"SevenValuesInTheirOrder", CheckPointFile(
        CheckPointRowXml("14", "120.5 -8 1", "6 30", "2") + CheckPointRowXml("7", "0 0 0", "1 1", "0")),
        {{14, 120.5f, -8.0f, 1.0f, 6.0f, 30.0f, 2}, {7, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0}}, {}},
    FileCase<CheckPointPlacementRow>{"AShortSizeReadsTheMissingHeightAsZero", CheckPointFile(
        CheckPointRowXml("4", "1 2 3", "5", "1")),
        {{4, 1.0f, 2.0f, 3.0f, 5.0f, 0.0f, 1}}, {"<Size> holds 1 of 2 numbers"}},
    FileCase<CheckPointPlacementRow>{"ARowWithoutADepthLevelIsSkipped", CheckPointFile(
        "<CheckPointPlacement><Type>4</Type><Position>1 2 3</Position><Size>5 5</Size>"
        "</CheckPointPlacement>\n"),
        {}, {"row 1 (line 2) lacks <DepthLevel>; row skipped"}}),
    [](const auto& caseInfo) { return CaseName(caseInfo.param.name); });
// clang-format on

// ----- files ------------------------------------------------------------------------------

TEST(PlacementReader, AMissingFileAFolderOrAnEndlessFileGivesNoRowsAndSaysWhichPath) {
    TempFolder folder;
    // /dev/zero never ends, so a reader that read to the end before looking at the size would not
    // return. The limit in its message is 16 * 1024 * 1024 bytes.
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {folder.path / "absent.xml", "cannot be opened"},
        {folder.path, "is a folder"},
        {"/dev/zero", "is larger than 16777216 bytes"},
    };
    for (const auto& [path, problem] : cases) {
        testing::internal::CaptureStderr();
        EXPECT_THAT(ReadObjectPlacementFile(path), IsEmpty());
        EXPECT_THAT(ReadCharacterPlacementFile(path), IsEmpty());
        EXPECT_THAT(ReadCheckPointPlacementFile(path), IsEmpty());
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(CountOf(errors, path.string() + ": placement file " + problem + "; no rows"), 3u) << errors;
    }
}

// Gives all opening tags, then as many closing ones, so the deepest element sits at the given
// depth. An opening tag takes 3 characters and a closing one 4.
std::string Nested(int depth) {
    std::string opens;
    std::string closes;
    for (int level = 0; level < depth; ++level) {
        opens += "<a>";
        closes += "</a>";
    }
    return opens + closes;
}

TEST(PlacementReader, AFileNestedFiftyThousandDeepIsRefusedBeforeParsing) {
    TempFolder folder;
    const auto file =
        folder.Write("deep.xml", "<?xml version=\"1.0\"?>\n<ObjectData>" + Nested(50000) + "</ObjectData>\n");
    testing::internal::CaptureStderr();
    // The root fits the object reader alone, yet all three must report the nesting, so the depth
    // counts before the root's name does.
    EXPECT_THAT(ReadObjectPlacementFile(file), IsEmpty());
    EXPECT_THAT(ReadCharacterPlacementFile(file), IsEmpty());
    EXPECT_THAT(ReadCheckPointPlacementFile(file), IsEmpty());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountOf(errors, file.string() + ":2: elements nested deeper than 256; no rows\n"), 3u)
        << errors;
}

TEST(PlacementReader, NestingUpToTheLimitAndTagsInsideCommentsCdataAndAttributesAreRead) {
    TempFolder folder;
    const std::string row = ObjectRowXml("Layer", "3", "100 -50 0");
    // Cutting 300 levels at 900 characters leaves just the 300 opening tags, 3 characters each.
    // Counted as elements, they would pass 256, and so would the later nesting if the open tags in
    // the attribute or the CDATA section raised the depth. The real nesting ends exactly at the
    // limit: root 1, Deep 2, then 254 more make 256.
    const auto file =
        folder.Write("sound.xml", ObjectFile("<!-- " + Nested(300).substr(0, 900) +
                                             " -->\n<Note text=\"<<<<>\"><![CDATA[<b><b><b>]]></Note>\n" +
                                             row + "<Deep>" + Nested(254) + "</Deep>\n"));
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadObjectPlacementFile(file).size(), 1u);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), IsEmpty());
}

TEST(PlacementReader, RowsPastTheThousandthAreIgnoredWithOneMessage) {
    TempFolder folder;
    std::string rows;
    for (int row = 0; row < 2000; ++row) {
        rows += ObjectRowXml("Layer", "0", "0 0 0");
    }
    const auto file = folder.Write("crowded.xml", ObjectFile(rows));
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadObjectPlacementFile(file).size(), 1000u);
    const std::string errors = testing::internal::GetCapturedStderr();
    // Each row takes seven lines after the two that open the file.
    EXPECT_EQ(errors, file.string() + ": row 1001 (line 7003): more than 1000 rows; the rest are ignored\n");
}

TEST(PlacementReader, TheTenthsOfObjectAndMaterialFilesBecomeWorldUnits) {
    TempFolder folder;
    const auto file =
        folder.Write("stage1_object_placement.xml", ObjectFile(ObjectRowXml("Layer", "3", "100 -50 0")));
    const std::vector<ObjectPlacementRow> rows = ReadObjectPlacementFile(file);
    ASSERT_EQ(rows.size(), 1u);
    // The row itself keeps the file's 100 and -50; WorldPosition turns them into 10 and -5.
    // EXPECT_FLOAT_EQ allows for rounding in that step.
    EXPECT_FLOAT_EQ(rows[0].WorldPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(rows[0].WorldPosition().y, -5.0f);
}

TEST(PlacementReader, StageFilesAreNamedByTheStageNumber) {
    // The second argument goes in front of each path; without it the path begins at Resource.
    const PlacementFilePaths paths = PlacementFilesOfStage(3, "data");
    EXPECT_EQ(paths.objects, "data/Resource/XML/ObjectPlacement/stage3_object_placement.xml");
    EXPECT_EQ(paths.materials, "data/Resource/XML/ObjectPlacement/stage3_material_placement.xml");
    EXPECT_EQ(paths.characters, "data/Resource/XML/CharacterPlacement/stage3_character.xml");
    EXPECT_EQ(paths.checkPoints, "data/Resource/XML/CheckPointPlacement/check_point_placement_3.xml");
    EXPECT_EQ(PlacementFilesOfStage(12).objects, "Resource/XML/ObjectPlacement/stage12_object_placement.xml");
}

} // namespace
