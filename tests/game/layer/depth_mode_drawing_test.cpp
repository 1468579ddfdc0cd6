#include "engine/graphics/board_polygon.hpp"
#include "game/layer/depth_mode_drawing.hpp"
#include "tests/engine/graphics/graphics_test_support.hpp"
#include "tests/support/temp_folder.hpp"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Karst::DirectX::Primitive::BoardPolygon;
using Karst::DirectX::Primitive::BoardSizeRecord;

/// The size a draw was made at: the length of the world matrix's x axis.
float DrawnScale(const RecordingDevice::Draw& draw) {
    return glm::length(glm::vec3(draw.world[0]));
}

/// A board drawn on the player's level at its own scale (1 for terrain, 1.5 for the bike).
class ActiveBoard : public testing::TestWithParam<float> {};

TEST_P(ActiveBoard, OutlineIsTheBoardFivePercentLargerAndTheBoardKeepsItsOwnSize) {
    TempFolder folder;
    auto device = std::make_unique<RecordingDevice>();
    const RecordingDevice& recorder = *device;
    GraphicsServices services{std::move(device)};
    const std::string picture = WritePlainPicture(folder.path / "board.png", 2, 2, {255, 255, 255, 255});
    BoardPolygon board;
    ASSERT_TRUE(board.CreateBoard(picture, BoardSizeRecord{1.0f, 1.0f, {}}, {3.0f, 4.0f, 5.0f}, 0, 0.0f));
    const float scale = GetParam();
    board.SetScale(scale, scale, scale);

    DrawWithDepthMode(static_cast<std::int32_t>(DepthMode::Active), board);

    ASSERT_EQ(recorder.draws.size(), 2u);
    EXPECT_NEAR(DrawnScale(recorder.draws[0]), 1.05f * scale, 1e-5f);
    EXPECT_NEAR(DrawnScale(recorder.draws[1]), scale, 1e-5f);
    EXPECT_EQ(board.scale, glm::vec3(scale));
}

INSTANTIATE_TEST_SUITE_P(Scales, ActiveBoard, testing::Values(1.0f, 1.5f));

/// Where a draw put the board's centre: the world matrix applied to the local origin.
glm::vec3 DrawnCentre(const RecordingDevice::Draw& draw) {
    return glm::vec3(draw.world * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST(ActiveBoardOnAPivot, TheOutlineGrowsAboutThePicturesCentreNotAboutThePivot) {
    TempFolder folder;
    auto device = std::make_unique<RecordingDevice>();
    const RecordingDevice& recorder = *device;
    GraphicsServices services{std::move(device)};
    const std::string picture = WritePlainPicture(folder.path / "ball.png", 2, 2, {255, 255, 255, 255});
    BoardPolygon ball;
    // Hung like a pendulum's picture: 26 below the point it turns about.
    ASSERT_TRUE(ball.CreateBoard(picture, BoardSizeRecord{6.0f, 6.0f, {}}, {10.0f, 40.0f, 0.0f}, 0, 0.0f));
    ball.pivotOffset = glm::vec3(0.0f, 26.0f, 0.0f);

    DrawWithDepthMode(static_cast<std::int32_t>(DepthMode::Active), ball);

    ASSERT_EQ(recorder.draws.size(), 2u);
    const glm::vec3 outline = DrawnCentre(recorder.draws[0]);
    const glm::vec3 board = DrawnCentre(recorder.draws[1]);
    EXPECT_NEAR(outline.x, board.x, 1e-4f);
    EXPECT_NEAR(outline.y, board.y, 1e-4f);
    EXPECT_EQ(ball.pivotOffset, glm::vec3(0.0f, 26.0f, 0.0f));
}

} // namespace
