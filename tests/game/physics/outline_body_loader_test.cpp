/*
 * Checks how a text outline in the OBJ format becomes a fixed collision body. The loader reads the
 * x and y of vertex lines up to the first normal, scales them by 6, and builds a small circle
 * followed by edges that join the vertices into a closed loop. Alongside, it works out the size
 * and centre of a board to be drawn for the piece. A file is either accepted whole or refused with
 * the body and extents untouched, and limits on vertices and bytes keep a huge input from being
 * read on and on. The tests write a text to a temporary folder, load it, and inspect the fixtures.
 */
#include "game/physics/body.hpp"
#include "game/physics/contact_kind.hpp"
#include "game/physics/outline_body_loader.hpp"
#include "game/physics/world_base.hpp"
#include "physics_test_bodies.hpp"
#include "tests/support/float_expectations.hpp"
#include "tests/support/temp_folder.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <cstddef>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace PhysicsTest;
using Tumble::Physics::LoadOutlineBody;
using Tumble::Physics::OutlineExtents;
using Tumble::Physics::World::Base;

const char* const kTriangleObj = "# exported outline\n"
                                 "o Piece\n"
                                 "v 0.0 0.0 0.0\n"
                                 "v 1.0 0.0 0.0\n"
                                 "v 0.0 1.0 0.0\n"
                                 "vn 0.0 0.0 1.0\n"
                                 "f 1//1 2//1 3//1\n";

struct Segment {
    b2Vec2 from;
    b2Vec2 to;
};

// The edges of a loaded outline body in fixture order, checked to follow the circle.
std::vector<Segment> EdgesOf(const Body& body) {
    std::vector<Segment> edges;
    const auto& fixtures = body.GetFixtures();
    // Starts at 1 because fixture 0 is the core circle.
    for (std::size_t i = 1; i < fixtures.size(); ++i) {
        const auto* edge = dynamic_cast<const b2EdgeShape*>(fixtures[i]->fixture->GetShape());
        if (edge == nullptr) {
            // GoogleTest's ASSERT macros need a function that returns void, so the failure is
            // recorded and the fixture is skipped. The returned list is then shorter than the
            // body's number of edges.
            ADD_FAILURE() << "fixture " << i << " is not an edge";
            continue;
        }
        edges.push_back({edge->m_vertex1, edge->m_vertex2});
    }
    return edges;
}

void ExpectPoint(b2Vec2 actual, b2Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

struct OutlineLoaderTest : testing::Test {
    // Each test places its piece at (3, 4), away from the origin, so body position and local edge
    // coordinates cannot be confused.
    bool Load(const std::string& text) {
        return LoadOutlineBody(body, b2Vec2(3.0f, 4.0f), extents, folder.Write("piece.obj", text));
    }

    TempFolder folder;
    Base world;
    Body body;
    OutlineExtents extents;
};

TEST_F(OutlineLoaderTest, ThreeVerticesMakeAClosedTriangleOfEdgesAroundASmallCircle) {
    ASSERT_TRUE(Load(kTriangleObj));
    ASSERT_NE(body.GetBody(), nullptr);
    EXPECT_EQ(body.GetBody()->GetType(), b2_staticBody);
    ExpectPoint(body.GetBody()->GetPosition(), b2Vec2(3.0f, 4.0f));
    // One circle and three edges: a closed loop has as many edges as vertices.
    ASSERT_EQ(body.GetFixtures().size(), 4u);
    const b2Shape* core = body.GetFixture(0)->fixture->GetShape();
    ASSERT_EQ(core->GetType(), b2Shape::e_circle);
    EXPECT_FLOAT_EQ(core->m_radius, 0.01f);

    const std::vector<Segment> edges = EdgesOf(body);
    ASSERT_EQ(edges.size(), 3u);
    ExpectPoint(edges[0].from, b2Vec2(0.0f, 0.0f));
    // The file's x of 1 becomes 6. Edge coordinates are relative to the body, so its position of
    // (3, 4) does not appear in them.
    ExpectPoint(edges[0].to, b2Vec2(6.0f, 0.0f));
    ExpectPoint(edges[1].from, b2Vec2(6.0f, 0.0f));
    ExpectPoint(edges[1].to, b2Vec2(0.0f, 6.0f));
    ExpectPoint(edges[2].from, b2Vec2(0.0f, 6.0f));
    // The last edge returns to the first vertex, although the file does not repeat that vertex.
    ExpectPoint(edges[2].to, b2Vec2(0.0f, 0.0f));
    for (const auto& holder : body.GetFixtures()) {
        EXPECT_EQ(holder->fixture->GetDensity(), 0.0f);
        EXPECT_EQ(holder->fixture->GetFriction(), 0.0f);
        EXPECT_EQ(holder->fixture->GetRestitution(), 0.0f);
    }
}

TEST_F(OutlineLoaderTest, EverythingFromTheFirstNormalOnIsIgnored) {
    // Two vertices give two edges, one out and one back. Had the lines after vn been read, there
    // would be four, and the height would no longer be zero.
    ASSERT_TRUE(Load("v 0 0 0\nv 1 0 0\nvn 0 0 1\nv 5 5 0\nv 6 6 0\n"));
    EXPECT_EQ(EdgesOf(body).size(), 2u);
    EXPECT_FLOAT_EQ(extents.halfHeight, 0.0f);
}

TEST_F(OutlineLoaderTest, AFileWithoutNormalsIsReadToItsEnd) {
    // Also covers vertices without a z value and a last line without a line break.
    ASSERT_TRUE(Load("v 0 0\nv 1 0\nv 1 1\nv 0 1"));
    const std::vector<Segment> edges = EdgesOf(body);
    ASSERT_EQ(edges.size(), 4u);
    ExpectPoint(edges[3].from, b2Vec2(0.0f, 6.0f));
    ExpectPoint(edges[3].to, b2Vec2(0.0f, 0.0f));
}

TEST_F(OutlineLoaderTest, OtherLinesAndExtraNumbersAreSkipped) {
    // The vertices carry a fourth number, a plus sign, an exponent and a depth, and just x and y
    // count. A line starting with vt is no vertex, even though it begins with the same letter.
    ASSERT_TRUE(Load("mtllib piece.mtl\nv 0 0 0 1.0\nvt 9 9\nv +1 0 0\ns off\nv 0 1.0e0 -2\nvn 0 0 1\n"));
    const std::vector<Segment> edges = EdgesOf(body);
    ASSERT_EQ(edges.size(), 3u);
    ExpectPoint(edges[1].from, b2Vec2(6.0f, 0.0f));
    ExpectPoint(edges[1].to, b2Vec2(0.0f, 6.0f));
}

TEST_F(OutlineLoaderTest, AnOutlinePieceHoldsUpWhatFallsOnIt) {
    // Scaled by 6, the slab is 60 wide and 6 deep, hanging down from the body's own y.
    ASSERT_TRUE(Load("v -5 0\nv 5 0\nv 5 -1\nv -5 -1\nvn 0 0 1\n"));
    Body box;
    Tumble::Physics::BuildBoxBody(box, b2Vec2(3.0f, 10.0f), b2Vec2(0.5f, 0.5f), kSolid, kUpright);
    body.SetKind(Tumble::Physics::ContactKind::kGround);
    StepFrames(world, 90);
    // The top edge lies at y 4 (the body's y plus 0 × 6); the box rests on it.
    EXPECT_NEAR(box.GetBody()->GetPosition().y, 4.5f, 0.05f);
    EXPECT_EQ(box.GetTouchingKinds(), Tumble::Physics::ContactKind::kGround);
}

struct ExtentsCase {
    const char* name;
    std::string vertices;
    OutlineExtents expected;
};

void PrintTo(const ExtentsCase& extentsCase, std::ostream* out) {
    *out << extentsCase.name;
}

// Along each axis the rule takes the span from -half to half around zero, stretches it to include
// the new vertex, and derives the new half size and centre from that. The previous centre plays no
// part, so the result depends on the order of the vertices.
class OutlineExtentsTest : public OutlineLoaderTest, public testing::WithParamInterface<ExtentsCase> {};

TEST_P(OutlineExtentsTest, TheBoardSizeFollowsTheRunningRule) {
    // The appended normal ends the vertex list, as in an exported file.
    const ExtentsCase& extentsCase = GetParam();
    ASSERT_TRUE(Load(extentsCase.vertices + "vn 0 0 1\n"));
    EXPECT_NEAR(extents.halfWidth, extentsCase.expected.halfWidth, kTolerance);
    EXPECT_NEAR(extents.halfHeight, extentsCase.expected.halfHeight, kTolerance);
    EXPECT_NEAR(extents.centerX, extentsCase.expected.centerX, kTolerance);
    EXPECT_NEAR(extents.centerY, extentsCase.expected.centerY, kTolerance);
}

// Scaled by 6: a vertex at 1 lies at 6.
INSTANTIATE_TEST_SUITE_P(
    OutlineLoader, OutlineExtentsTest,
    testing::Values(
        // x: 0 → half 0; 6 → span [0, 6], half 3, centre 3; 0 → span [-3, 3], half 3, centre 0.
        ExtentsCase{"RightTriangleGrowsFromTheOrigin", "v 0 0\nv 1 0\nv 0 1\n", {3.0f, 3.0f, 0.0f, 3.0f}},
        // x: -6 → [-6, 0], half 3, centre -3; 6 → [-3, 6], 4.5, 1.5; 6 → [-4.5, 6], 5.25, 0.75;
        // -6 → [-6, 5.25], 5.625, -0.375. The rule is no bounding box: every vertex widens it.
        ExtentsCase{"EveryVertexWidensTheBoardAgain",
                    "v -1 -1\nv 1 -1\nv 1 1\nv -1 1\n",
                    {5.625f, 5.625f, -0.375f, 0.375f}},
        // x: 12 → span [0, 12], half 6, centre 6; 18 → span [-6, 18], half 12, centre 6.
        ExtentsCase{
            "PieceRightOfTheOriginKeepsWideningBothWays", "v 2 0\nv 3 0\n", {12.0f, 0.0f, 6.0f, 0.0f}},
        ExtentsCase{"SingleVertexBelowTheOrigin", "v 0 -1\n", {0.0f, 3.0f, 0.0f, -3.0f}}),
    [](const testing::TestParamInfo<ExtentsCase>& caseInfo) { return std::string(caseInfo.param.name); });

struct BadFileCase {
    const char* name;
    std::string text;
};

void PrintTo(const BadFileCase& badFile, std::ostream* out) {
    *out << badFile.name;
}

class UnreadableOutline : public OutlineLoaderTest, public testing::WithParamInterface<BadFileCase> {};

TEST_P(UnreadableOutline, BuildsNothingAndLeavesTheExtentsAlone) {
    // Values other than zero, so that clearing the extents would be noticed as well as filling
    // them.
    extents = {1.0f, 2.0f, 3.0f, 4.0f};
    EXPECT_FALSE(Load(GetParam().text));
    // Some cases start with a valid vertex, so a body must not be created until the whole outline
    // has been read.
    EXPECT_EQ(body.GetBody(), nullptr);
    EXPECT_TRUE(body.GetFixtures().empty());
    EXPECT_EQ(body.GetTouchingKinds(), 0);
    EXPECT_FLOAT_EQ(extents.halfWidth, 1.0f);
    EXPECT_FLOAT_EQ(extents.centerY, 4.0f);
}

// None of these has a normal line, which alone is no reason to refuse a file. The value 1e39 is
// beyond a float by itself, while 3e38 fits but becomes 1.8e39 when multiplied by 6. The words nan
// and inf are refused although common number parsers accept them.
INSTANTIATE_TEST_SUITE_P(OutlineLoader, UnreadableOutline,
                         testing::Values(BadFileCase{"WordInPlaceOfANumber", "v 0 0\nv one 0\nv 1 1\n"},
                                         BadFileCase{"VertexCutShortAtTheEnd", "v 0 0\nv 1"},
                                         BadFileCase{"NumberWithTrailingGarbage", "v 0 0\nv 1.5x 2\n"},
                                         BadFileCase{"NumberBeyondFloatRange", "v 1e39 0\n"},
                                         BadFileCase{"NumberThatOverflowsWhenScaled", "v 3e38 0\n"},
                                         BadFileCase{"NotANumber", "v nan 0\n"},
                                         BadFileCase{"Infinity", "v 0 inf\n"}),
                         [](const testing::TestParamInfo<BadFileCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST_F(OutlineLoaderTest, AMissingFileBuildsNothing) {
    EXPECT_FALSE(LoadOutlineBody(body, b2Vec2(0.0f, 0.0f), extents, folder.path / "missing.obj"));
    EXPECT_EQ(body.GetBody(), nullptr);
    EXPECT_EQ(body.GetTouchingKinds(), 0);
}

// On some systems a folder can be opened like a file and fails just when it is read, so a
// successful open is not proof enough.
TEST_F(OutlineLoaderTest, AFolderIsNoOutline) {
    EXPECT_FALSE(LoadOutlineBody(body, b2Vec2(0.0f, 0.0f), extents, folder.path));
    EXPECT_EQ(body.GetBody(), nullptr);
}

std::string VerticesAlongALine(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        // Neighbours are 1 apart in the file and 6 after scaling, so no vertex is dropped as a
        // repeat and the count stays exact.
        text += "v " + std::to_string(i) + " 0 0\n";
    }
    return text;
}

TEST_F(OutlineLoaderTest, AnOutlineOf1024VerticesIsBuiltWhole) {
    ASSERT_TRUE(Load(VerticesAlongALine(1024)));
    // There are 1023 edges between neighbours and one back to the start, so the limit itself is
    // still allowed.
    EXPECT_EQ(EdgesOf(body).size(), 1024u);
}

TEST_F(OutlineLoaderTest, AnOutlineOfMoreThan1024VerticesIsRefusedWithAMessage) {
    // Capturing has to start before the load; GetCapturedStderr ends it and returns the text.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Load(VerticesAlongALine(200000)));
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(body.GetBody(), nullptr);
    // The message names vertex 1025 and not the total of 200000, because the loader gives up at
    // the first vertex over the limit.
    EXPECT_EQ(
        told,
        "quillowby: outline " + testing::PrintToString(folder.path / "piece.obj") +
            " has a vertex 1025, more than the 1024 an outline may have; the piece gets no collision\n");
}

TEST_F(OutlineLoaderTest, AnEndlessFileIsRefusedWithAMessage) {
    testing::internal::CaptureStderr();
    // This device delivers zero bytes without end and without a line break. The limit of 16777216
    // bytes, which is 16 MiB, must therefore hold within a single line and cannot rely on a file
    // size known beforehand.
    EXPECT_FALSE(LoadOutlineBody(body, b2Vec2(0.0f, 0.0f), extents, "/dev/zero"));
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(body.GetBody(), nullptr);
    EXPECT_EQ(
        told,
        "quillowby: outline \"/dev/zero\" is larger than 16777216 bytes; the piece gets no collision\n");
}

TEST_F(OutlineLoaderTest, BinaryGarbageWithoutVerticesGivesABareCore) {
    std::string garbage;
    for (int i = 0; i < 4096; ++i) {
        // The factor is odd, so each run of 256 steps goes through every byte value once, the same
        // way in each run of the test. Each byte is followed by the one 17 lower, modulo 256, so a
        // "v" is followed by "e" and never by a space, and no vertex line arises.
        garbage.push_back(static_cast<char>((i * 7919) % 256));
    }
    // A file without vertices counts as loaded: the body exists with its circle alone and the
    // extents are zero.
    ASSERT_TRUE(Load(garbage));
    EXPECT_EQ(body.GetFixtures().size(), 1u);
    EXPECT_FLOAT_EQ(extents.halfWidth, 0.0f);
}

TEST_F(OutlineLoaderTest, RepeatedVerticesGiveNoZeroLengthEdge) {
    // The step from the first vertex to its repeat is left out, leaving (0, 0) to (6, 0) and back.
    // A bare vn is enough to end the list.
    ASSERT_TRUE(Load("v 0 0\nv 0 0\nv 1 0\nvn\n"));
    const std::vector<Segment> edges = EdgesOf(body);
    ASSERT_EQ(edges.size(), 2u);
    for (const Segment& edge : edges) {
        EXPECT_GT(b2Distance(edge.from, edge.to), 1.0f);
    }
}

TEST_F(OutlineLoaderTest, ABodyAlreadyBuiltIsLeftAsItIs) {
    ASSERT_TRUE(Load(kTriangleObj));
    // Cleared so that the second load would show if it wrote to them. Its four vertices would also
    // give five fixtures in place of four.
    extents = {};
    EXPECT_FALSE(Load("v 0 0\nv 2 0\nv 0 2\nv 2 2\n"));
    EXPECT_EQ(body.GetFixtures().size(), 4u);
    EXPECT_FLOAT_EQ(extents.halfWidth, 0.0f);
}

} // namespace
