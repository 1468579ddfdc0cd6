#include "engine/platform/png_file.hpp"
#include "tests/support/game_process.hpp"

#include <gtest/gtest.h>

namespace {

/// The game-over screen's background, drawn at its own size over the whole window.
constexpr const char* kGameOverPicture = "/Resource/Texture/GameOver/001.png";

TEST(Screenshot, ShowsThePresentedFrame) {
    TempFolder scratch;
    // The game-over screen once its fade-in has finished: nothing but its pictures is shown.
    const GameRun run = RunGame(
        "--start gameover --uncapped --mute --frames 72 --screenshot '70:" + scratch.File("shot.png") + "'",
        scratch);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    Karst::Platform::Image shot;
    ASSERT_TRUE(Karst::Platform::LoadPng(scratch.File("shot.png"), shot));
    EXPECT_EQ(shot.width, 1024);
    EXPECT_EQ(shot.height, 768);
    Karst::Platform::Image background;
    ASSERT_TRUE(Karst::Platform::LoadPng(std::string(QUILLOWBY_DATA_ROOT) + kGameOverPicture, background));
    ASSERT_EQ(background.rgba.size(), shot.rgba.size());
    // Corners and the middle of the top, away from the choices and the cursor.
    for (const std::size_t pixel : {std::size_t{0}, std::size_t{512}, std::size_t{1023}}) {
        for (std::size_t channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(shot.rgba[pixel * 4 + channel], background.rgba[pixel * 4 + channel], 2)
                << "pixel " << pixel << " channel " << channel;
        }
    }
}

} // namespace
