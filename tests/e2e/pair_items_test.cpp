/*
 * Checks what each pair of shapes turns into by playing the real game on a stage written for the
 * case. Two placement files are replaced in a mirrored data root, a fixed input script is played
 * headless, and the item counters are read from the last line of the trace. The files must be in
 * place before the game starts, and the scratch folder must live until the trace has been read.
 */
#include "tests/support/game_process.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace {

// Every ordered pair of shapes, played on a stage of its own: a plain slab on the first two
// levels, the dropped shape within reach of the start and its partner further right. The
// script picks the first up, walks into the second, lets go, and steps one level back.

constexpr const char* kSlabPlacement = R"(<?xml version="1.0" encoding="UTF-8"?>
<ObjectData>
  <ObjectPlacement>
    <ObjectType>Layer</ObjectType>
    <ObjectResourcePath>Resource/Texture/Layer/Stage1/Ground.png</ObjectResourcePath>
    <ObjectPolygonDataPath>Resource/Model/Stage1/Outline/ground_202x20.obj</ObjectPolygonDataPath>
    <ObjectLayer>0</ObjectLayer>
    <ObjectPosition>90 -100 0</ObjectPosition>
  </ObjectPlacement>
  <ObjectPlacement>
    <ObjectType>Layer</ObjectType>
    <ObjectResourcePath>Resource/Texture/Layer/Stage1/Ground.png</ObjectResourcePath>
    <ObjectPolygonDataPath>Resource/Model/Stage1/Outline/ground_202x20.obj</ObjectPolygonDataPath>
    <ObjectLayer>1</ObjectLayer>
    <ObjectPosition>90 -100 0</ObjectPosition>
  </ObjectPlacement>
</ObjectData>
)";

/// The player lands at x -64: the first shape lies within its reach, the second 34 units on.
constexpr float kCarriedX = -580.0f;
// Placement files use another scale than the player's position: these two values are 280 apart,
// which is the 34 units named above.
constexpr float kPartnerX = -300.0f;

// Each line holds a frame and the buttons held from then on, with "-" for none. B is down in
// frames 40 and 41 to pick up, Right from 50 to 139 to carry, B again at 150 to let go, and Up at
// 170 to step back.
constexpr const char* kPlayScript = R"(# pick up, carry into the partner, let go, step back
0 -
40 B
42 -
50 Right
140 -
150 B
152 -
170 Up
172 -
)";
// The last input ends at frame 172, which leaves 88 frames for the step back and the joining to
// show in the counters.
constexpr int kFrames = 260;

// Every row shares one texture, level and height, so cases differ just in type and x. The number
// is written with six decimals, -580 as "-580.000000".
std::string MaterialRow(const std::string& type, float x) {
    return "  <ObjectPlacement>\n    <ObjectType>" + type +
           "</ObjectType>\n    <ObjectResourcePath>Resource/Texture/SilhouetteMaterial/maru1.png"
           "</ObjectResourcePath>\n    <ObjectPolygonDataPath></ObjectPolygonDataPath>\n    <ObjectLayer>0"
           "</ObjectLayer>\n    <ObjectPosition>" +
           std::to_string(x) + " 0 0</ObjectPosition>\n  </ObjectPlacement>\n";
}

/// Replaces a file of the mirrored data root with a file of the test's own.
void Replace(const std::filesystem::path& dataRoot, const std::string& relative, const std::string& text) {
    const std::filesystem::path path = dataRoot / relative;
    // Removing the entry first makes the write create a new file; if the entry were a link,
    // writing to it would change the file it points to.
    std::filesystem::remove(path);
    WriteFile(path.string(), text);
}

// The quotes and colon around the name make it match a whole key. The name goes into the pattern
// as it is, so it must hold no regex characters.
int CounterOf(const std::string& line, const std::string& name) {
    const std::regex counter("\"" + name + "\":(-?[0-9]+)");
    std::smatch found;
    if (!std::regex_search(line, found, counter)) {
        // A fatal assertion needs a void function, so this records the failure and returns -1,
        // which equals neither expected count.
        ADD_FAILURE() << "no " << name << " in " << line;
        return -1;
    }
    return std::stoi(found[1]);
}

// All five are checked in every case, so a pair that makes a second, unwanted item fails too.
const char* const kCounters[] = {"flasksMade", "bikesMade", "bombsMade", "stoolsMade", "airHornsMade"};

struct PairCase {
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const char* carried;
    const char* partner;
    /// The one counter that must grow by one.
    const char* counter;
};

class PairItems : public testing::TestWithParam<PairCase> {};

TEST_P(PairItems, CarriedTogetherAndSteppedBehindThePairMakesExactlyItsItem) {
    const PairCase& pair = GetParam();
    TempFolder scratch;
    const std::filesystem::path dataRoot = MirrorDataRoot(scratch.path);
    Replace(dataRoot, "Resource/XML/ObjectPlacement/stage1_object_placement.xml", kSlabPlacement);
    // The carried shape goes at the nearer x and its partner at the further one; swapping them
    // would test the opposite order.
    Replace(dataRoot, "Resource/XML/ObjectPlacement/stage1_material_placement.xml",
            std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ObjectData>\n") +
                MaterialRow(pair.carried, kCarriedX) + MaterialRow(pair.partner, kPartnerX) + "</ObjectData>\n");
    const std::string script = scratch.File("pair.txt");
    const std::string trace = scratch.File("trace.jsonl");
    WriteFile(script, kPlayScript);

    const GameRun run = RunGame("--start play --headless --uncapped --mute --frames " + std::to_string(kFrames) +
                                    " --input '" + script + "' --trace '" + trace + "'",
                                scratch);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<std::string> lines = ReadLines(trace);
    // The last line is read below, and back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());

    // Looks through the whole run, since the shape is let go again before the last frame. It tells
    // a missed pick-up from a pair that made the wrong item.
    bool carried = false;
    for (const std::string& line : lines) {
        carried = carried || line.find("\"holding\":true") != std::string::npos;
    }
    EXPECT_TRUE(carried) << "the first shape was never in the player's hands";
    for (const char* counter : kCounters) {
        // The std::string makes this compare text, not pointers. For CircleOntoCircle, bikesMade
        // must be 1 and the other four 0.
        EXPECT_EQ(CounterOf(lines.back(), counter), std::string(counter) == pair.counter ? 1 : 0) << counter;
    }
}

// Three shapes in either role give nine cases. Swapping the roles of two different shapes keeps
// the expected counter: stick onto circle and circle onto stick both count in bombsMade.
INSTANTIATE_TEST_SUITE_P(
    NineOrderedPairs, PairItems,
    testing::Values(PairCase{"CircleOntoCircle", "CircleMaterial", "CircleMaterial", "bikesMade"},
                    PairCase{"TriangleOntoTriangle", "TriangleMaterial", "TriangleMaterial", "stoolsMade"},
                    PairCase{"TriangleOntoCircle", "TriangleMaterial", "CircleMaterial", "airHornsMade"},
                    PairCase{"CircleOntoTriangle", "CircleMaterial", "TriangleMaterial", "airHornsMade"},
                    // A nurse call counts with the jump stools.
                    PairCase{"StickOntoStick", "StickMaterial", "StickMaterial", "stoolsMade"},
                    PairCase{"StickOntoCircle", "StickMaterial", "CircleMaterial", "bombsMade"},
                    PairCase{"CircleOntoStick", "CircleMaterial", "StickMaterial", "bombsMade"},
                    PairCase{"StickOntoTriangle", "StickMaterial", "TriangleMaterial", "flasksMade"},
                    PairCase{"TriangleOntoStick", "TriangleMaterial", "StickMaterial", "flasksMade"}),
    [](const testing::TestParamInfo<PairCase>& caseInfo) { return caseInfo.param.name; });

} // namespace
