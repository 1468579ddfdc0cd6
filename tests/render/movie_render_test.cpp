/*
 * Plays short movies written by the tests and checks that their pictures cover the game's frame.
 * The tests open a file in the temporary folder and call Play before anything is presented;
 * PresentMovieFrame then clears to the game's colour and draws the movie over it, so that colour
 * showing through means a gap. Pixels are compared with IsCloseTo rather than exactly.
 */
#include "engine/media/dsf_movie.hpp"
#include "render_fixture.hpp"
#include "tests/engine/media/movie_files.hpp"
#include "tests/render/pixel_colors.hpp"
#include "tests/support/temp_folder.hpp"

#include <array>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using Karst::DirectX::Movie::cDSFMovie;

constexpr std::uint32_t kGameBackground = 0xFF4080FFu;

class MovieRenderTest : public RenderTest {
protected:
    /// The game drew its own frame; the movie is presented over it.
    void PresentMovieFrame() {
        device->Clear(kGameBackground, 1.0f);
        movie.PresentCurrentFrame(*device);
    }

    Pixel ReadPixel(int x, int y) { return PixelAt(x, y); }

    // Declared before movie, so it is destroyed later and outlives the movie opened from it.
    TempFolder folder;
    cDSFMovie movie{cDSFMovie::Timing::GameFrames};
};

TEST_F(MovieRenderTest, TheMoviesPictureFillsTheWholeBackBufferInsteadOfTheGame) {
    ASSERT_TRUE(movie.Open(WriteColourMovie(folder.path / "intro.avi", 3)));
    movie.Play();

    for (int picture = 0; picture < 3; ++picture) {
        SCOPED_TRACE(picture);
        // Presented once per turn: the movie must move on one picture with each call.
        PresentMovieFrame();
        Karst::Platform::Image frame;
        ASSERT_TRUE(device->ReadBackBuffer(frame));
        int wrong = 0;
        // Steps of 7 end at column 1022 and row 763, so the corners are checked separately below.
        for (int y = 0; y < frame.height; y += 7) {
            for (int x = 0; x < frame.width; x += 7) {
                wrong += IsCloseTo(PixelOf(frame, x, y), kPictureColours[picture]) ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0);
        for (const auto& [x, y] :
             std::vector<std::pair<int, int>>{{0, 0}, {1023, 0}, {0, 767}, {1023, 767}}) {
            EXPECT_TRUE(IsCloseTo(PixelOf(frame, x, y), kPictureColours[picture])) << x << ", " << y;
        }
    }
}

TEST_F(MovieRenderTest, ThePictureIsStretchedUprightOverTheBackBuffer) {
    // Top left, top right, bottom left and bottom right quarters in four colours.
    const Karst::Platform::MovieFormat format{64, 48, 30, Karst::Platform::MovieCodec::MotionJpeg};
    const std::string path = WriteMovie(
        folder.path / "quarters.avi", 2,
        [](int, int x, int y) { return kPictureColours[(y < 24 ? 0 : 2) + (x < 32 ? 0 : 1)]; }, format);
    ASSERT_TRUE(movie.Open(path));
    movie.Play();

    PresentMovieFrame();

    // The 64 by 48 picture grows 16 times, so (256, 192) shows its pixel (16, 12), the middle of
    // the top left quarter; an upside-down picture would show colour 2 there.
    EXPECT_TRUE(IsCloseTo(ReadPixel(256, 192), kPictureColours[0]));
    EXPECT_TRUE(IsCloseTo(ReadPixel(768, 192), kPictureColours[1]));
    EXPECT_TRUE(IsCloseTo(ReadPixel(256, 576), kPictureColours[2]));
    EXPECT_TRUE(IsCloseTo(ReadPixel(768, 576), kPictureColours[3]));
    EXPECT_TRUE(IsCloseTo(ReadPixel(4, 4), kPictureColours[0]));
    EXPECT_TRUE(IsCloseTo(ReadPixel(1019, 763), kPictureColours[3]));
}

TEST_F(MovieRenderTest, PlayShowsBlackBeforeTheFirstPicture) {
    ASSERT_TRUE(movie.Open(WriteColourMovie(folder.path / "intro.avi", 3)));
    // Cleared to the game's colour first, so the black can only come from Play; nothing is
    // presented here.
    device->Clear(kGameBackground, 1.0f);

    movie.Play();

    EXPECT_TRUE(IsCloseTo(ReadPixel(512, 384), kBlack));
    EXPECT_TRUE(IsCloseTo(ReadPixel(0, 0), kBlack));
}

TEST_F(MovieRenderTest, PresentingLeavesTheDevicesStatesAsTheGameSetThem) {
    ASSERT_TRUE(movie.Open(WriteColourMovie(folder.path / "intro.avi", 3)));
    movie.Play();
    manager->SetNormalBlendMode();
    // Taken after Play, so the comparison covers only what PresentMovieFrame changes.
    const Karst::Platform::RenderStates before = device->States();

    PresentMovieFrame();

    EXPECT_EQ(device->States(), before);
    EXPECT_EQ(device->GetTexture(), Karst::Platform::kNoTexture);
    EXPECT_EQ(device->GetRenderTarget(), Karst::Platform::kBackBuffer);
}

} // namespace
