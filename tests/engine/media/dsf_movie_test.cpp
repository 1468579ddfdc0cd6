/*
 * Plays small generated movies through cDSFMovie and checks which picture shows in which frame,
 * and who owns the screen. Each picture has one colour from a known table, so the pixel at its
 * centre identifies it and a run becomes a list of indexes. The loop runs as Open, Play, then
 * IsFinished before each present; presentEnabled is false while the movie has the screen. Most
 * tests count time in game frames, and one uses a clock moved by hand.
 */
#include "engine/media/dsf_movie.hpp"
#include "engine/platform/frame_clock.hpp"
#include "engine/platform/headless_render_device.hpp"
#include "movie_files.hpp"
#include "tests/support/temp_folder.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using Karst::DirectX::Movie::cDSFMovie;
using Karst::Platform::MovieCodec;

constexpr int kPictureCount = 12;

/// A clock the test moves by hand.
class HandClock final : public Karst::Platform::Clock {
public:
    std::uint64_t NowMilliseconds() override { return now; }
    void SleepMilliseconds(std::uint32_t milliseconds) override { now += milliseconds; }
    void Nap() override {}

    // Starts away from zero, so a player that took the clock's value for the playing time, and not
    // the difference since Play, would begin at the wrong picture.
    std::uint64_t now = 5000;
};

/// The player as the game's headless runs use it: time counted in game frames.
class MoviePlayer : public ::testing::Test {
protected:
    /// One frame of the loop while the movie runs; returns which table colour the shown picture
    /// is, or -1 when no picture of the table shows.
    int PresentFrame(cDSFMovie& player) {
        // Presenting has to come first, since it is what brings CurrentPicture up to the frame
        // being shown.
        player.PresentCurrentFrame(device);
        const Karst::Platform::Image& picture = player.CurrentPicture();
        // An empty picture has no centre pixel to read.
        if (picture.width == 0) {
            return -1;
        }
        return PictureColourIndex(PixelOf(picture, picture.width / 2, picture.height / 2));
    }
    int PresentFrame() { return PresentFrame(movie); }

    /// The pictures shown in count frames of the loop, which asks IsFinished before presenting
    /// as the movie scenes do; -2 marks the frame in which IsFinished said true.
    std::vector<int> RunFrames(int count) {
        std::vector<int> shown;
        for (int frame = 0; frame < count; ++frame) {
            // Asking is not a plain query: the call that returns true also turns presentEnabled
            // back on. Later frames then take neither branch and add nothing, so the list can be
            // shorter than count.
            if (movie.IsFinished()) {
                shown.push_back(-2);
                continue;
            }
            if (!movie.presentEnabled) {
                shown.push_back(PresentFrame());
            }
        }
        return shown;
    }

    TempFolder folder;
    Karst::Platform::HeadlessRenderDevice device{1024, 768};
    cDSFMovie movie{cDSFMovie::Timing::GameFrames};
};

std::vector<int> Ascending(int count) {
    std::vector<int> indices;
    for (int i = 0; i < count; ++i) {
        indices.push_back(i);
    }
    return indices;
}

TEST_F(MoviePlayer, AnOpenedMovieWaitsForPlayWithPresentingStillOn) {
    ASSERT_TRUE(movie.Open(WriteColourMovie(folder.path / "intro.avi", kPictureCount)));

    EXPECT_TRUE(movie.IsOpen());
    EXPECT_FALSE(movie.IsPlaying());
    EXPECT_TRUE(movie.presentEnabled);
    EXPECT_FALSE(movie.AtEnd());
    EXPECT_FALSE(movie.IsFinished());
}

TEST_F(MoviePlayer, PlayHandsTheScreenToTheMovie) {
    ASSERT_TRUE(movie.Open(WriteColourMovie(folder.path / "intro.avi", kPictureCount)));
    movie.Play();

    EXPECT_TRUE(movie.IsPlaying());
    EXPECT_FALSE(movie.presentEnabled);
}

TEST_F(MoviePlayer, EachGameFrameShowsTheNextPictureWhateverTheCodec) {
    for (const MovieCodec codec : {MovieCodec::MotionJpeg, MovieCodec::Mpeg4}) {
        SCOPED_TRACE(codec == MovieCodec::MotionJpeg ? "motion JPEG" : "MPEG-4");
        // A new player for each codec closes the file at the end of the pass, before the next pass
        // writes another movie under the same name.
        cDSFMovie player(cDSFMovie::Timing::GameFrames);
        ASSERT_TRUE(player.Open(WriteColourMovie(folder.path / "movie.avi", kPictureCount, 30, codec)));
        player.Play();
        std::vector<int> shown;
        for (int frame = 0; frame < kPictureCount; ++frame) {
            shown.push_back(PresentFrame(player));
        }
        EXPECT_EQ(shown, Ascending(kPictureCount));
    }
}

TEST_F(MoviePlayer, AMovieOfFewerPicturesPerSecondShowsEachOverSeveralGameFrames) {
    ASSERT_TRUE(movie.Open(WriteColourMovie(folder.path / "slow.avi", 4, 15)));
    movie.Play();

    // Game frames run at 30 a second, so at 15 pictures a second each picture lasts two of them.
    // Four pictures fill eight frames, and the ninth finds the movie finished.
    const std::vector<int> shown = RunFrames(9);

    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3, -2}));
}

TEST_F(MoviePlayer, TheEndIsReachedAfterAsManyGameFramesAsTheMovieHasPictures) {
    ASSERT_TRUE(movie.Open(WriteColourMovie(folder.path / "intro.avi", kPictureCount)));
    movie.Play();
    // Eleven presents show pictures 0 to 10. The twelfth shows picture 11 and reaches the end in
    // the same call, with no extra frame needed.
    for (int frame = 0; frame < kPictureCount - 1; ++frame) {
        PresentFrame();
    }
    EXPECT_FALSE(movie.AtEnd());

    PresentFrame();

    EXPECT_TRUE(movie.AtEnd());
}

TEST_F(MoviePlayer, IsFinishedSaysSoOnceAndGivesTheScreenBack) {
    ASSERT_TRUE(movie.Open(WriteColourMovie(folder.path / "intro.avi", kPictureCount)));
    movie.Play();

    // Of these 17 frames, 12 show pictures and the 13th reports the end. The last 4 add nothing,
    // because IsFinished no longer says true and the screen is the game's again.
    const std::vector<int> shown = RunFrames(kPictureCount + 5);

    std::vector<int> expected = Ascending(kPictureCount);
    expected.push_back(-2);
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(movie.presentEnabled);
    EXPECT_FALSE(movie.IsPlaying());
    EXPECT_TRUE(movie.IsOpen());
}

TEST_F(MoviePlayer, AFinishedMoviePlaysAgainFromItsStart) {
    ASSERT_TRUE(movie.Open(WriteColourMovie(folder.path / "intro.avi", kPictureCount)));
    movie.Play();
    // The one frame beyond the pictures is the one in which IsFinished reports the end, so the
    // movie is fully finished before it is played again.
    RunFrames(kPictureCount + 1);

    movie.Play();

    EXPECT_EQ(RunFrames(3), (std::vector<int>{0, 1, 2}));
}

TEST_F(MoviePlayer, StopRewindsAndGivesTheScreenBackAtOnce) {
    ASSERT_TRUE(movie.Open(WriteColourMovie(folder.path / "intro.avi", kPictureCount)));
    movie.Play();
    RunFrames(5);

    movie.Stop();

    EXPECT_TRUE(movie.presentEnabled);
    EXPECT_FALSE(movie.IsPlaying());
    EXPECT_FALSE(movie.AtEnd());
    // A stopped movie does not count as finished, so a scene waiting on IsFinished gets no signal
    // from Stop.
    EXPECT_FALSE(movie.IsFinished());
    movie.Play();
    EXPECT_EQ(PresentFrame(), 0);
}

TEST_F(MoviePlayer, OpeningASecondMovieReleasesTheFirst) {
    ASSERT_TRUE(movie.Open(WriteColourMovie(folder.path / "intro.avi", kPictureCount)));
    movie.Play();
    RunFrames(3);

    // This movie's colours start at index 6. The first movie would have shown 3 next, so a picture
    // or position left over from it cannot pass for one of the new ones.
    ASSERT_TRUE(movie.Open(WriteColourMovie(folder.path / "clear.avi", 4, 30, MovieCodec::MotionJpeg, 6)));

    EXPECT_TRUE(movie.presentEnabled);
    EXPECT_FALSE(movie.IsPlaying());
    movie.Play();
    EXPECT_EQ(RunFrames(6), (std::vector<int>{6, 7, 8, 9, -2}));
}

TEST_F(MoviePlayer, ReleaseClosesTheMovieAndForgetsItsPicture) {
    ASSERT_TRUE(movie.Open(WriteColourMovie(folder.path / "intro.avi", kPictureCount)));
    movie.Play();
    RunFrames(2);

    movie.Release();

    EXPECT_FALSE(movie.IsOpen());
    EXPECT_TRUE(movie.presentEnabled);
    // With no picture kept, a later look at CurrentPicture finds width 0 and not the last frame of
    // a closed movie.
    EXPECT_EQ(movie.CurrentPicture().width, 0);
    EXPECT_FALSE(movie.IsFinished());
}

TEST_F(MoviePlayer, AFileThatIsNoMovieLeavesThePlayerIdleAndPresenting) {
    struct Case {
        const char* name;
        std::string contents;
        bool exists;
    };
    // The contents of the missing file are not used, since exists is false and nothing is written
    // for it.
    const std::vector<Case> cases{{"missing.avi", "", false},
                                  {"empty.avi", "", true},
                                  {"words.avi", "this is not a movie at all\n", true},
                                  {"noise.avi", std::string(4096, '\x5A'), true}};
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        // Every case starts with a good movie playing, so the failed Open also has to let go of
        // that movie and hand back the screen it held.
        ASSERT_TRUE(movie.Open(WriteColourMovie(folder.path / "intro.avi", kPictureCount)));
        movie.Play();
        const std::string path =
            item.exists ? folder.Write(item.name, item.contents).string() : folder.File(item.name);

        EXPECT_FALSE(movie.Open(path));

        EXPECT_FALSE(movie.IsOpen());
        EXPECT_TRUE(movie.presentEnabled);
        // A scene plays whatever it opened; with nothing open the screen must stay the game's.
        movie.Play();
        // If Play turned presenting off here, nothing would turn it on again: IsFinished stays
        // false when no movie is open.
        EXPECT_TRUE(movie.presentEnabled);
        EXPECT_FALSE(movie.AtEnd());
        EXPECT_FALSE(movie.IsFinished());
    }
}

TEST_F(MoviePlayer, AMovieThatDoesNotStateItsLengthEndsAfterItsLastPicture) {
    // A bare stream of JPEG pictures has no header that could say how long it runs.
    ASSERT_TRUE(movie.Open(WriteColourMovie(folder.path / "bare.mjpeg", 6)));
    movie.Play();

    // Thirty frames leave ample room for six pictures, so the end is reached although its exact
    // frame is not fixed.
    const std::vector<int> shown = RunFrames(30);

    // Must stop the test when the list is empty, since back() and end() - 1 need at least one
    // entry.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), -2);
    const std::vector<int> pictures(shown.begin(), shown.end() - 1);
    EXPECT_EQ(std::set<int>(pictures.begin(), pictures.end()), (std::set<int>{0, 1, 2, 3, 4, 5}));
    // Sorted order allows repeats, so a picture may last several frames, but the movie may not
    // jump back. The set above shows that no picture was skipped.
    EXPECT_TRUE(std::is_sorted(pictures.begin(), pictures.end()));
    EXPECT_TRUE(movie.presentEnabled);
}

TEST_F(MoviePlayer, WallClockTimingFollowsTheClockNotTheFrames) {
    HandClock clock;
    // The player is handed a pointer to the clock, so the clock is declared first and outlives it.
    cDSFMovie player(cDSFMovie::Timing::WallClock, &clock);
    ASSERT_TRUE(player.Open(WriteColourMovie(folder.path / "intro.avi", kPictureCount)));
    player.Play();
    EXPECT_EQ(PresentFrame(player), 0);

    // At 30 pictures a second, 100 ms is exactly 3 pictures. Presenting again with the clock
    // standing still shows picture 3 again, where frame timing would move to 4.
    clock.now += 100;
    EXPECT_EQ(PresentFrame(player), 3);
    EXPECT_EQ(PresentFrame(player), 3);
    EXPECT_FALSE(player.AtEnd());

    // The total is now 400 ms, the full length of 12 pictures at 30 a second. The end is seen from
    // the clock alone, without another present.
    clock.now += 300;
    EXPECT_TRUE(player.AtEnd());
    EXPECT_TRUE(player.IsFinished());
}

TEST_F(MoviePlayer, APresentWhileNotPlayingLeavesTheMovieWhereItStands) {
    ASSERT_TRUE(movie.Open(WriteColourMovie(folder.path / "intro.avi", kPictureCount)));
    PresentFrame();
    PresentFrame();

    movie.Play();

    // Had the two earlier presents counted as playing time, picture 2 would show here.
    EXPECT_EQ(PresentFrame(), 0);
}

} // namespace
