#include "engine/platform/png_file.hpp"
#include "tests/support/game_process.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Screenshot, ShowsThePresentedFrame) {
    TempFolder scratch;
    const GameRun run =
        RunGame("--uncapped --frames 3 --screenshot '2:" + scratch.File("shot.png") + "'", scratch);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    Karst::Platform::Image image;
    ASSERT_TRUE(Karst::Platform::LoadPng(scratch.File("shot.png"), image));
    EXPECT_EQ(image.width, 1024);
    EXPECT_EQ(image.height, 768);
    // The frame loop's clear colour, everywhere while nothing else is drawn.
    for (const std::size_t offset : {std::size_t{0}, image.rgba.size() / 2, image.rgba.size() - 4}) {
        EXPECT_EQ(image.rgba[offset], 0x40);
        EXPECT_EQ(image.rgba[offset + 1], 0x80);
        EXPECT_EQ(image.rgba[offset + 2], 0xFF);
    }
}

} // namespace
