#include "engine/platform/letterbox.hpp"

#include <gtest/gtest.h>

namespace {

using Karst::Platform::Letterbox;
using Karst::Platform::PixelRect;

struct LetterboxCase {
    int targetWidth;
    int targetHeight;
    PixelRect expected;
};

class BackBufferScaling : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(BackBufferScaling, FillsAsMuchAsFitsWithTheAspectKeptAndCentred) {
    EXPECT_EQ(Letterbox(1024, 768, GetParam().targetWidth, GetParam().targetHeight), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Letterbox, BackBufferScaling,
    ::testing::Values(LetterboxCase{1024, 768, {0, 0, 1024, 768}},  // same size: no bars
                      LetterboxCase{2048, 1536, {0, 0, 2048, 1536}}, // same aspect, larger
                      LetterboxCase{1920, 1080, {240, 0, 1440, 1080}}, // wide: bars left and right
                      LetterboxCase{800, 1000, {0, 200, 800, 600}},    // tall: bars above and below
                      LetterboxCase{1, 1, {0, 0, 1, 0}},               // tiny window: nothing visible, no crash
                      LetterboxCase{0, 768, {0, 0, 0, 0}}));          // minimised

} // namespace
