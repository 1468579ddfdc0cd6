/*
 * Checks the corners a BoardPolygon makes, what it sends to the device when drawn, and which
 * boards can mark the ground they cover. The boards are never handed a device, so each fixture
 * sets up GraphicsServices before a test makes its first board. The two parameterised fixtures use
 * a headless device and read corners back from the board, while BoardDrawing uses a
 * RecordingDevice and looks at the draws that arrived. Corners run bottom left, top left, top
 * right, bottom right throughout, which is the order of the triangle fan.
 */
#include "engine/graphics/board_polygon.hpp"
#include "engine/graphics/cover_marks.hpp"
#include "engine/platform/headless_render_device.hpp"
#include "graphics_test_support.hpp"
#include "tests/support/float_expectations.hpp"
#include "tests/support/temp_folder.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

using Karst::DirectX::Primitive::BoardPolygon;
using Karst::DirectX::Primitive::BoardSizeRecord;
using Karst::DirectX::Primitive::BoardVertex;

// The floats may differ by a few rounding steps, but the colour must match exactly and is also
// printed in hex, where its four bytes can be told apart. None of the checks stops the test, so
// one run shows all fields that differ.
void ExpectVertex(const BoardVertex& actual, const BoardVertex& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
    EXPECT_EQ(actual.colour, expected.colour) << std::hex << actual.colour;
    EXPECT_FLOAT_EQ(actual.u, expected.u);
    EXPECT_FLOAT_EQ(actual.v, expected.v);
}

// The board must have four readable corners. EXPECT is used since ASSERT cannot stand in a
// function that returns a value; after a failed read the caller gets zeroed corners and goes on.
std::array<BoardVertex, 4> CornersOf(const BoardPolygon& board) {
    std::array<BoardVertex, 4> corners{};
    EXPECT_TRUE(board.ReadVertices(corners, 0));
    return corners;
}

// A colour handed to CreateBoard and the colour its corners must then have, with alpha in the top
// byte.
struct ColourCase {
    std::uint32_t given;
    std::uint32_t expected;
};

class BoardColours : public ::testing::TestWithParam<ColourCase> {
protected:
    GraphicsServices services{std::make_unique<Karst::Platform::HeadlessRenderDevice>(1024, 768)};
};

TEST_P(BoardColours, CreateBoardMakesAnUprightFanOfTheHalfSizeAtLocalZ) {
    BoardPolygon board;
    // The turn is made before the board is created, so the test can tell that CreateBoard replaces
    // the position and keeps the rest of the matrix.
    board.SetRotation({0.3f, 0.0f, 0.0f});
    const glm::mat4 turned = board.world;
    // The size is half the board's extent: 2 and 1.5 give a board 4 wide and 3 high around its
    // centre. The three further numbers are only carried along and must come back unchanged in
    // sizeRecord.
    const BoardSizeRecord size{2.0f, 1.5f, {7.0f, 8.0f, 9.0f}};
    ASSERT_TRUE(board.CreateBoard(std::nullopt, size, {4, 5, 6}, GetParam().given, 0.25f));

    const std::uint32_t c = GetParam().expected;
    const auto corners = CornersOf(board);
    ExpectVertex(corners[0], {-2.0f, -1.5f, 0.25f, c, 0.0f, 1.0f});
    ExpectVertex(corners[1], {-2.0f, 1.5f, 0.25f, c, 0.0f, 0.0f});
    ExpectVertex(corners[2], {2.0f, 1.5f, 0.25f, c, 1.0f, 0.0f});
    ExpectVertex(corners[3], {2.0f, -1.5f, 0.25f, c, 1.0f, 1.0f});
    EXPECT_EQ(board.vertexCount, 4);
    EXPECT_EQ(board.Position(), glm::vec3(4, 5, 6));
    // Rows 0 to 2 hold rotation and scale. Row 3 is left out because it holds the position, which
    // CreateBoard has just set to 4, 5, 6.
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(board.world[row], turned[row]) << "rotation and scale stay";
    }
    EXPECT_EQ(board.sizeRecord.reserved, (std::array<float, 3>{7.0f, 8.0f, 9.0f}));
}

// Only a colour of exactly 0 turns into opaque white. White with zero alpha is kept as given, so a
// board can still be made fully transparent.
INSTANTIATE_TEST_SUITE_P(Board, BoardColours,
                         ::testing::Values(ColourCase{0u, 0xFFFFFFFFu}, ColourCase{0x80FF0000u, 0x80FF0000u},
                                           ColourCase{0x00FFFFFFu, 0x00FFFFFFu}));

struct AlphaCase {
    float alpha;
    std::uint32_t colour;
};

class BoardAlpha : public ::testing::TestWithParam<AlphaCase> {
protected:
    GraphicsServices services{std::make_unique<Karst::Platform::HeadlessRenderDevice>(1024, 768)};
};

// The board starts with another colour, a local z of 0.5 and a later move, so that each effect of
// SetAlpha shows: colour and local z are replaced, while size and current position stay.
TEST_P(BoardAlpha, SetAlphaMakesWhiteOfThatOpacityAtTheCurrentPlaceAndLocalZZero) {
    BoardPolygon board;
    board.CreateBoard(std::nullopt, {1.0f, 3.0f}, {1, 2, 3}, 0xFF123456u, 0.5f);
    board.SetPosition({-4, 0, 9});
    board.SetAlpha(GetParam().alpha);
    const auto corners = CornersOf(board);
    for (const BoardVertex& corner : corners) {
        EXPECT_EQ(corner.colour, GetParam().colour) << std::hex << corner.colour;
        EXPECT_EQ(corner.z, 0.0f);
    }
    ExpectVertex(corners[2], {1.0f, 3.0f, 0.0f, GetParam().colour, 1.0f, 0.0f});
    EXPECT_EQ(board.Position(), glm::vec3(-4, 0, 9));
}

// Alpha is cut to the range 0 to 1, scaled by 255 and rounded down: 0.5 gives 127.5 and so 0x7F,
// 1.7 gives 0xFF and -1 gives 0. NaN counts as 0 too.
INSTANTIATE_TEST_SUITE_P(Board, BoardAlpha,
                         ::testing::Values(AlphaCase{0.0f, 0x00FFFFFFu}, AlphaCase{0.5f, 0x7FFFFFFFu},
                                           AlphaCase{1.0f, 0xFFFFFFFFu}, AlphaCase{1.7f, 0xFFFFFFFFu},
                                           AlphaCase{-1.0f, 0x00FFFFFFu},
                                           AlphaCase{std::numeric_limits<float>::quiet_NaN(), 0x00FFFFFFu}));

/// A board over a recording device with the texture cache.
class BoardDrawing : public ::testing::Test {
protected:
    // The plain pointer is taken before ownership moves into the services, since the tests need
    // the recording device's own lists later.
    BoardDrawing() {
        auto owned = std::make_unique<RecordingDevice>();
        device = owned.get();
        services = std::make_unique<GraphicsServices>(std::move(owned));
        picture = WritePlainPicture(folder.path / "board.png", 8, 8, {0, 255, 0, 255});
    }

    // Members go in reverse order, so the services are gone before the folder with the picture is.
    // The device pointer owns nothing and is valid only as long as the services are.
    TempFolder folder;
    RecordingDevice* device = nullptr;
    std::unique_ptr<GraphicsServices> services;
    std::string picture;
};

TEST_F(BoardDrawing, TheFirstSetVerticesFixesHowManyCornersTheBoardCanDraw) {
    BoardPolygon board;
    board.Load(picture);
    const std::array<BoardVertex, 4> four{{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}};
    // Three corners come first and fix the limit at three for the rest of the test.
    ASSERT_TRUE(board.SetVertices(std::span(four).first(3)));
    board.Draw();
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].vertexCount, 3);

    // More corners than the first time: kept, but neither drawn nor readable.
    EXPECT_TRUE(board.SetVertices(four));
    // The count follows the latest call even though the board cannot draw that many, so
    // vertexCount alone does not tell whether a draw will happen.
    EXPECT_EQ(board.vertexCount, 4);
    board.Draw();
    EXPECT_EQ(device->draws.size(), 1u);
    std::array<BoardVertex, 4> read{};
    EXPECT_FALSE(board.ReadVertices(read, 0));
    std::array<BoardVertex, 2> lastTwo{};
    // Start plus length must stay within the three corners fixed at first, not the four set since:
    // 1 + 2 fits, 2 + 2 does not.
    EXPECT_TRUE(board.ReadVertices(lastTwo, 1));
    EXPECT_FALSE(board.ReadVertices(lastTwo, 2));

    // Back within the first count, the board draws again.
    EXPECT_TRUE(board.SetVertices(std::span(four).first(3)));
    board.Draw();
    EXPECT_EQ(device->draws.size(), 2u);
}

TEST_F(BoardDrawing, NoneOrMoreThanFourCornersAreRefused) {
    BoardPolygon board;
    const std::array<BoardVertex, 5> five{};
    ::testing::internal::CaptureStderr();
    // Five is one above the limit and the empty span is below it. Between them the two refusals
    // must write something to stderr, and neither may leave a count or a buffer behind.
    EXPECT_FALSE(board.SetVertices(five));
    EXPECT_FALSE(board.SetVertices(std::span<const BoardVertex>()));
    EXPECT_NE(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(board.vertexCount, 0);
    EXPECT_TRUE(board.vertexBuffer.empty());
}

TEST_F(BoardDrawing, ABoardDrawsItsFanWithItsTextureTimesItsColoursAndLeavesStageZeroEmpty) {
    BoardPolygon board;
    ASSERT_TRUE(board.CreateBoard(picture, {1.0f, 1.0f}, {3, 0, 2}, 0x80FFFFFFu, 0.0f));
    board.Draw();
    ASSERT_EQ(device->draws.size(), 1u);
    const auto& draw = device->draws[0];
    EXPECT_EQ(draw.type, Karst::Platform::PrimitiveType::TriangleFan);
    EXPECT_EQ(draw.vertexCount, 4);
    ExpectVertex(draw.Vertex<BoardVertex>(1), {-1.0f, 1.0f, 0.0f, 0x80FFFFFFu, 0.0f, 0.0f});
    EXPECT_NE(draw.texture, Karst::Platform::kNoTexture);
    // The draw must use the very texture that the cache holds under the picture's path, not a
    // second copy.
    EXPECT_EQ(draw.texture, services->textures->Find(picture)->texture);
    EXPECT_EQ(draw.world, board.world);
    // Modulate multiplies texture and vertex colour, and for alpha too, so the 0x80 in the corners
    // makes the picture about half transparent.
    EXPECT_EQ(draw.states.colourOperation, Karst::Platform::TextureOperation::Modulate);
    EXPECT_EQ(draw.states.alphaOperation, Karst::Platform::TextureOperation::Modulate);
    // The texture is unbound after the draw, so the next drawable does not pick it up by accident.
    EXPECT_EQ(device->GetTexture(), Karst::Platform::kNoTexture);
}

// The pivot is a point in the board's own space, and it is this point, not the centre, that lands
// on the position: local (0, 5, 0) must come out at (10, 20, 0). To which side the centre swings
// is left open, as only its distance and height are checked.
TEST_F(BoardDrawing, APivotOffsetHangsTheBoardFromThatPointAndSwingsItAboutThePosition) {
    BoardPolygon board;
    board.CreateBoard(picture, {1.0f, 4.0f}, {0, 0, 0}, 0, 0.0f);
    board.pivotOffset = {0.0f, 5.0f, 0.0f};
    board.SetRotation({kPi / 2, 0.0f, 0.0f});
    board.SetPosition({10, 20, 0});
    board.Draw();
    ASSERT_EQ(device->draws.size(), 1u);
    const glm::mat4& drawn = device->draws[0].world;
    const glm::vec3 pivot = glm::vec3(drawn * glm::vec4(0, 5, 0, 1));
    const glm::vec3 centre = glm::vec3(drawn * glm::vec4(0, 0, 0, 1));
    EXPECT_NEAR(pivot.x, 10.0f, kTolerance);
    EXPECT_NEAR(pivot.y, 20.0f, kTolerance);
    // Turned a quarter in the screen plane, the centre hangs 5 to the side of the position.
    EXPECT_NEAR(glm::distance(centre, glm::vec3(10, 20, 0)), 5.0f, kTolerance);
    EXPECT_NEAR(centre.y, 20.0f, kTolerance);
}

TEST_F(BoardDrawing, ThroughAShaderTheBoardHandsItWorldTextureAndPass) {
    // The board keeps a bare pointer to the shader; declared first, the shader outlives it.
    LoggingShader shader;
    BoardPolygon board;
    board.CreateBoard(picture, {1.0f, 1.0f}, {0, 0, 0}, 0, 0.0f);
    board.pivotOffset = {0.0f, 1.0f, 0.0f};
    board.shader = &shader;
    board.drawPass = 2;
    board.Draw();
    const auto texture = services->textures->Find(picture)->texture;
    // World and texture have to be set before Begin, and the number after Begin is the board's
    // drawPass.
    EXPECT_EQ(shader.calls, (std::vector<std::string>{"SetWorld", "SetTexture " + std::to_string(texture),
                                                      "Begin 2", "End"}));
    // The board stands at the origin unturned, so the matrix sent is just the shift by minus the
    // pivot.
    EXPECT_EQ(shader.world[3], glm::vec4(0, -1, 0, 1));
    EXPECT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->GetTexture(), Karst::Platform::kNoTexture);
}

// A path that cannot be loaded still gives a drawn board in its plain vertex colours, unlike a
// board created with no picture at all, which draws nothing.
TEST_F(BoardDrawing, AMissingPictureLeavesTheVertexColoursAlone) {
    BoardPolygon board;
    board.CreateBoard((folder.path / "absent.png").string(), {1.0f, 1.0f}, {0, 0, 0}, 0xFF00FF00u, 0.0f);
    board.Draw();
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].texture, Karst::Platform::kNoTexture);
}

// Each board lacks just one thing: the first has corners but no picture, the second is complete
// but hidden, the third has a picture but never got corners.
TEST_F(BoardDrawing, ABoardWithoutPictureInvisibleOrWithoutCornersDrawsNothing) {
    BoardPolygon untextured;
    untextured.CreateBoard(std::nullopt, {1.0f, 1.0f}, {0, 0, 0}, 0, 0.0f);
    untextured.Draw();
    BoardPolygon hidden;
    hidden.CreateBoard(picture, {1.0f, 1.0f}, {0, 0, 0}, 0, 0.0f);
    hidden.visible = false;
    hidden.Draw();
    BoardPolygon cornerless;
    cornerless.Load(picture);
    cornerless.Draw();
    EXPECT_TRUE(device->draws.empty());
}

TEST_F(BoardDrawing, ABoardAddsItsOpaquePictureToTheMarksWhereItStandsInTheWorld) {
    const std::string opaque = WritePlainPicture(folder.path / "opaque.png", 64, 64, {10, 20, 30, 255});
    BoardPolygon board;
    board.CreateBoard(opaque, {2.0f, 1.0f}, {3, 0, 2}, 0, 0.0f);
    // One entry is there beforehand to show that marks are appended. The board then adds two
    // triangles of three corners, which makes 1 + 6 = 7.
    std::vector<BoardVertex> marks{BoardVertex{}};
    ASSERT_TRUE(board.MarkCover(marks));
    EXPECT_TRUE(device->draws.empty()) << "marks are gathered, not drawn";
    ASSERT_EQ(marks.size(), 7u) << "added after what was there";
    // The whole picture is opaque: the mark is the board's own quad, placed in the world.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    // Starts at 1 to pass over the entry that was there before. Half sizes 2 and 1 around (3, 0,
    // 2) give x from 1 to 5 and y from -1 to 1.
    for (std::size_t i = 1; i < marks.size(); ++i) {
        left = std::min(left, marks[i].x);
        right = std::max(right, marks[i].x);
        bottom = std::min(bottom, marks[i].y);
        top = std::max(top, marks[i].y);
        EXPECT_FLOAT_EQ(marks[i].z, 2.0f);
    }
    EXPECT_FLOAT_EQ(left, 1.0f);
    EXPECT_FLOAT_EQ(right, 5.0f);
    EXPECT_FLOAT_EQ(bottom, -1.0f);
    EXPECT_FLOAT_EQ(top, 1.0f);
}

TEST_F(BoardDrawing, MarksGoDownInOneDrawOfDepthAloneBehindTheBoardsAndLeaveTheStatesAsTheyWere) {
    const std::vector<BoardVertex> marks(12, BoardVertex{1, 2, 3});
    // A world matrix other than the identity is set first; otherwise neither the identity used for
    // the marks nor the restoring afterwards could be seen.
    device->SetTransform(Karst::Platform::TransformKind::World, glm::mat4(2.0f));
    const Karst::Platform::RenderStates before = device->States();
    Karst::DirectX::Primitive::DrawCoverMarks(*device, marks);
    Karst::DirectX::Primitive::DrawCoverMarks(*device, {});
    ASSERT_EQ(device->draws.size(), 1u) << "nothing to mark draws nothing";
    const auto& mark = device->draws[0];
    EXPECT_EQ(mark.type, Karst::Platform::PrimitiveType::TriangleList);
    EXPECT_EQ(mark.vertexCount, 12);
    EXPECT_EQ(mark.world, glm::mat4(1.0f)) << "the marks are in the world already";
    EXPECT_EQ(mark.texture, Karst::Platform::kNoTexture);
    EXPECT_FALSE(mark.states.colourWriteEnable);
    EXPECT_FALSE(mark.states.alphaBlendEnable);
    EXPECT_FALSE(mark.states.alphaTestEnable);
    EXPECT_TRUE(mark.states.depthEnable && mark.states.depthWriteEnable);
    EXPECT_GT(mark.states.depthBias, 0.0f) << "pushed behind the boards, which must still pass the test";
    EXPECT_EQ(device->States(), before);
    EXPECT_EQ(device->GetTransform(Karst::Platform::TransformKind::World), glm::mat4(2.0f));
}

// Each board fails for one reason of its own, and the alphas 254 and 0xFE are a single step below
// opaque, so nearly opaque is not enough. A mark writes depth over the whole area, and anything
// behind a see-through spot would be lost.
TEST_F(BoardDrawing, OnlyAnUprightFullyOpaqueStillBoardMarksAnything) {
    const std::string opaque = WritePlainPicture(folder.path / "opaque.png", 64, 64, {10, 20, 30, 255});
    const std::string translucent = WritePlainPicture(folder.path / "veil.png", 64, 64, {10, 20, 30, 254});
    BoardPolygon seeThrough;
    seeThrough.CreateBoard(translucent, {1.0f, 1.0f}, {0, 0, 0}, 0, 0.0f);
    BoardPolygon faded;
    faded.CreateBoard(opaque, {1.0f, 1.0f}, {0, 0, 0}, 0xFEFFFFFFu, 0.0f);
    BoardPolygon hidden;
    hidden.CreateBoard(opaque, {1.0f, 1.0f}, {0, 0, 0}, 0, 0.0f);
    hidden.visible = false;
    BoardPolygon mirrored;
    mirrored.CreateBoard(opaque, {1.0f, 1.0f}, {0, 0, 0}, 0, 0.0f);
    std::array<BoardVertex, 4> corners{};
    mirrored.ReadVertices(corners, 0);
    // Exchanges u between the left and right corners, which mirrors the picture while the board
    // itself keeps its place and shape.
    std::swap(corners[0].u, corners[3].u);
    std::swap(corners[1].u, corners[2].u);
    mirrored.SetVertices(corners);
    BoardPolygon cornerless;
    cornerless.Load(opaque);
    std::vector<BoardVertex> marks;
    for (BoardPolygon* board : {&seeThrough, &faded, &hidden, &mirrored, &cornerless}) {
        EXPECT_FALSE(board->MarkCover(marks));
    }
    EXPECT_TRUE(marks.empty());
}

TEST_F(BoardDrawing, ABoardFacesTheCameraInTheZPlaneItStandsIn) {
    BoardPolygon board;
    EXPECT_FALSE(board.FacingPlaneZ().has_value()) << "no corners yet";
    board.CreateBoard(picture, {1.0f, 4.0f}, {5, 6, 3}, 0, 0.5f);
    ASSERT_TRUE(board.FacingPlaneZ().has_value());
    // The plane is the position's z plus the corners' local z: 3 + 0.5.
    EXPECT_FLOAT_EQ(*board.FacingPlaneZ(), 3.5f);
    // Turned in the screen plane about a pivot it still faces the camera.
    board.pivotOffset = {0.0f, 2.0f, 0.0f};
    board.SetRotation({kPi / 3, 0.0f, 0.0f});
    board.SetPosition({5, 6, 3});
    ASSERT_TRUE(board.FacingPlaneZ().has_value());
    EXPECT_NEAR(*board.FacingPlaneZ(), 3.5f, kTolerance);
    // Tipped out of the screen plane it does not.
    board.SetRotation({0.0f, kPi / 6, 0.0f});
    EXPECT_FALSE(board.FacingPlaneZ().has_value());
    // The turn is taken back first, so that the corner moved next is the only reason left for
    // having no plane.
    board.SetRotation({0.0f, 0.0f, 0.0f});
    std::array<BoardVertex, 4> corners{};
    board.ReadVertices(corners, 0);
    corners[2].z = 1.0f;
    board.SetVertices(corners);
    EXPECT_FALSE(board.FacingPlaneZ().has_value()) << "corners out of one plane";
}

// Loading the same picture twice must leave one use, not two. With two, the board's end would
// release only one of them and the picture would stay in the cache.
TEST_F(BoardDrawing, ABoardLetsGoOfItsPictureWhenItGoes) {
    auto board = std::make_unique<BoardPolygon>();
    board->Load(picture);
    board->Load(picture);
    EXPECT_EQ(services->textures->Find(picture)->useCount, 1);
    board.reset();
    EXPECT_EQ(services->textures->Find(picture), nullptr);
}

} // namespace
