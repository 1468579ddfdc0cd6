// Checks the three baked movies as the movie scenes will meet them: files FFmpeg reads to their
// last picture, 30 pictures a second, 15 to 40 seconds long, no sound track, fading in from black
// and out to black without a sudden jump in brightness, and played to their end by the game's
// movie player. Run after a build (the build bakes the content).
#include "content_paths.hpp"
#include "engine/media/dsf_movie.hpp"
#include "engine/platform/headless_render_device.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kFramesPerSecond = 30;
// At 30 pictures a second these limits stand for 450 and 1200 pictures.
constexpr double kShortestSeconds = 15.0;
constexpr double kLongestSeconds = 40.0;
/// Below this mean brightness (of 255) a picture reads as black.
constexpr double kBlackLuma = 20.0;
/// The largest change of mean brightness from one picture to the next: fades and card pulls
/// change it gradually, a cut or a flicker jumps.
constexpr double kGentlestJump = 12.0;

// The name becomes the ending of the test's name, so it may hold only letters, digits and
// underscores and must differ between movies. The path is relative to the data root.
struct BakedMovie {
    const char* name;
    const char* path;
};

/// Names the movie in failure messages.
void PrintTo(const BakedMovie& movie, std::ostream* out) { *out << movie.path; }

const BakedMovie kMovies[] = {
    {"Prologue", "Resource/Movie/intro.avi"},
    {"Clear", "Resource/Movie/clear.avi"},
    {"Ending", "Resource/Movie/Ending.avi"},
};

/// What reading a movie file through FFmpeg found.
struct MovieReading {
    // While this is false the other fields keep their defaults, and those defaults fail the checks
    // on streams, codec and length.
    bool opened = false;
    int videoStreams = 0;
    int audioStreams = 0;
    int otherStreams = 0;
    std::string codec;
    int width = 0;
    int height = 0;
    AVRational frameRate{0, 1};
    // The count the container states, kept apart from the pictures really decoded so that the two
    // can be compared. FFmpeg gives 0 when the count is not known.
    std::int64_t declaredFrames = 0;
    int decodeErrors = 0;
    /// The mean brightness of every decoded picture, in order.
    std::vector<double> meanLuma;
    /// Pictures whose size differs from the stream's.
    int misshapenPictures = 0;
};

// Reads the first plane only, which holds the brightness in planar YUV pictures. The frame must
// have an area above zero, since the sum is divided by it.
double MeanLuma(const AVFrame* frame) {
    std::uint64_t sum = 0;
    for (int y = 0; y < frame->height; ++y) {
        // Rows lie linesize bytes apart, which can be more than the width because of padding, so
        // the picture cannot be read as one unbroken block.
        const std::uint8_t* row = frame->data[0] + static_cast<std::ptrdiff_t>(y) * frame->linesize[0];
        for (int x = 0; x < frame->width; ++x) {
            sum += row[x];
        }
    }
    return static_cast<double>(sum) / (static_cast<double>(frame->width) * frame->height);
}

void CountStreams(const AVFormatContext* container, MovieReading& reading) {
    for (unsigned index = 0; index < container->nb_streams; ++index) {
        const AVCodecParameters* parameters = container->streams[index]->codecpar;
        if (parameters->codec_type == AVMEDIA_TYPE_VIDEO) {
            ++reading.videoStreams;
        } else if (parameters->codec_type == AVMEDIA_TYPE_AUDIO) {
            ++reading.audioStreams;
        } else {
            ++reading.otherStreams;
        }
    }
}

// Takes pictures until the decoder has none ready. One packet may give no picture, one or several,
// so a single call for each packet would not do. The expected width and height must already be in
// the reading.
void ReceivePictures(AVCodecContext* decoder, AVFrame* frame, MovieReading& reading) {
    while (avcodec_receive_frame(decoder, frame) == 0) {
        if (frame->width != reading.width || frame->height != reading.height) {
            ++reading.misshapenPictures;
        }
        reading.meanLuma.push_back(MeanLuma(frame));
    }
}

void DecodeAll(AVFormatContext* container, int stream, MovieReading& reading) {
    const AVCodecParameters* parameters = container->streams[stream]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // The codec is tested first, so the later calls are not reached without one. Any failure here
    // counts as one decode error and leaves the brightness list empty.
    if (codec == nullptr || avcodec_parameters_to_context(decoder, parameters) < 0 ||
        avcodec_open2(decoder, codec, nullptr) < 0) {
        ++reading.decodeErrors;
    } else {
        while (av_read_frame(container, packet) >= 0) {
            // Packets of other streams are read past but still released below.
            if (packet->stream_index == stream && avcodec_send_packet(decoder, packet) < 0) {
                ++reading.decodeErrors;
            }
            // Each packet read must be released before the next read reuses the same object, or
            // its data would leak.
            av_packet_unref(packet);
            // Emptied after each packet, because a decoder with pictures still waiting can refuse
            // the next packet.
            ReceivePictures(decoder, frame, reading);
        }
        // A null packet tells the decoder that the input has ended, so it hands over the pictures
        // it was holding back. Without it the last ones could be missing and the count would fall
        // short of the declared one.
        avcodec_send_packet(decoder, nullptr);
        ReceivePictures(decoder, frame, reading);
    }
    // Reached on both paths, so a decoder that failed to open is freed as well.
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
}

MovieReading ReadMovie(const std::string& path) {
    MovieReading reading;
    AVFormatContext* container = nullptr;
    // FFmpeg frees the container itself when opening fails, so there is nothing to close on this
    // early return.
    if (avformat_open_input(&container, path.c_str(), nullptr, nullptr) < 0) {
        return reading;
    }
    if (avformat_find_stream_info(container, nullptr) >= 0) {
        reading.opened = true;
        CountStreams(container, reading);
        const int stream = av_find_best_stream(container, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (stream >= 0) {
            const AVStream* video = container->streams[stream];
            reading.codec = avcodec_get_name(video->codecpar->codec_id);
            // Size is set before DecodeAll runs, because each decoded picture is compared with it.
            reading.width = video->codecpar->width;
            reading.height = video->codecpar->height;
            reading.frameRate = video->avg_frame_rate;
            reading.declaredFrames = video->nb_frames;
            DecodeAll(container, stream, reading);
        }
    }
    avformat_close_input(&container);
    return reading;
}

/// Each movie is read once for all the tests that look at it.
const MovieReading& Reading(const BakedMovie& movie) {
    // Adding to a std::map does not move its existing entries, so the references given out stay
    // valid. A failed reading is kept as well and is not tried again.
    static std::map<std::string, MovieReading> readings;
    const auto found = readings.find(movie.path);
    if (found != readings.end()) {
        return found->second;
    }
    return readings.emplace(movie.path, ReadMovie(InDataRoot(movie.path))).first->second;
}

class BakedMovieFile : public ::testing::TestWithParam<BakedMovie> {
protected:
    // Uses EXPECT because a fatal assertion cannot be used in a function that returns a value.
    // After a failure the test goes on with the default reading.
    const MovieReading& Read() {
        const MovieReading& reading = Reading(GetParam());
        EXPECT_TRUE(reading.opened) << InDataRoot(GetParam().path) << " is missing or not a movie";
        return reading;
    }
};

TEST_P(BakedMovieFile, HoldsOnePictureStreamAndNoSoundTrack) {
    const MovieReading& reading = Read();
    EXPECT_EQ(reading.videoStreams, 1);
    EXPECT_EQ(reading.audioStreams, 0) << "the movie scenes play their own music";
    EXPECT_EQ(reading.otherStreams, 0);
}

TEST_P(BakedMovieFile, UsesACodecAndPictureSizeTheGameDecodesAndStretches) {
    const MovieReading& reading = Read();
    EXPECT_TRUE(reading.codec == "mpeg4" || reading.codec == "mjpeg") << reading.codec;
    const bool small = reading.width == 640 && reading.height == 480;
    const bool large = reading.width == 1024 && reading.height == 768;
    EXPECT_TRUE(small || large) << reading.width << " x " << reading.height;
}

TEST_P(BakedMovieFile, RunsThirtyPicturesASecondForFifteenToFortySeconds) {
    const MovieReading& reading = Read();
    // The fraction is checked by multiplying across, without division: 30/1 and 60/2 both pass,
    // and the default 0/1 fails.
    EXPECT_EQ(reading.frameRate.num, kFramesPerSecond * reading.frameRate.den);
    // The length comes from the pictures decoded, not from what the file says about itself.
    const double seconds = static_cast<double>(reading.meanLuma.size()) / kFramesPerSecond;
    EXPECT_GE(seconds, kShortestSeconds);
    EXPECT_LE(seconds, kLongestSeconds);
}

TEST_P(BakedMovieFile, DecodesEveryPictureItDeclaresToTheLast) {
    const MovieReading& reading = Read();
    EXPECT_EQ(reading.decodeErrors, 0);
    EXPECT_EQ(reading.misshapenPictures, 0);
    ASSERT_GT(reading.declaredFrames, 0);
    EXPECT_EQ(static_cast<std::int64_t>(reading.meanLuma.size()), reading.declaredFrames);
}

TEST_P(BakedMovieFile, FadesInFromBlackAndOutToBlack) {
    const MovieReading& reading = Read();
    ASSERT_FALSE(reading.meanLuma.empty());
    EXPECT_LT(reading.meanLuma.front(), kBlackLuma);
    EXPECT_LT(reading.meanLuma.back(), kBlackLuma);
    // The middle picture must reach a mean above 60, so a movie that is black throughout does not
    // pass as a fade.
    EXPECT_GT(reading.meanLuma[reading.meanLuma.size() / 2], 3 * kBlackLuma) << "the middle of the movie is dark";
}

TEST_P(BakedMovieFile, BrightnessNeverJumpsBetweenNeighbouringPictures) {
    const MovieReading& reading = Read();
    // Starts at the second picture, as each one is compared with the one before it.
    for (std::size_t picture = 1; picture < reading.meanLuma.size(); ++picture) {
        EXPECT_LE(std::abs(reading.meanLuma[picture] - reading.meanLuma[picture - 1]), kGentlestJump)
            << "between pictures " << picture - 1 << " and " << picture;
    }
}

TEST_P(BakedMovieFile, TheGamePlayerShowsItToItsEndInItsLengthOfGameFrames) {
    const MovieReading& reading = Read();
    Karst::Platform::HeadlessRenderDevice device{1024, 768};
    Karst::DirectX::Movie::cDSFMovie player{Karst::DirectX::Movie::cDSFMovie::Timing::GameFrames};
    ASSERT_TRUE(player.Open(InDataRoot(GetParam().path)));
    player.Play();
    // The number of decoded pictures is the measure: one presented game frame is expected for
    // each.
    const int pictures = static_cast<int>(reading.meanLuma.size());
    int framesShown = 0;
    // The movie scenes ask whether the movie finished before each frame is presented.
    while (!player.IsFinished() && framesShown <= 2 * pictures) {
        player.PresentCurrentFrame(device);
        ++framesShown;
    }
    EXPECT_EQ(framesShown, pictures);
    EXPECT_TRUE(player.presentEnabled);
    // The last picture is still there after the end and has the size that FFmpeg found.
    EXPECT_EQ(player.CurrentPicture().width, reading.width);
    EXPECT_EQ(player.CurrentPicture().height, reading.height);
}

INSTANTIATE_TEST_SUITE_P(Movies, BakedMovieFile, ::testing::ValuesIn(kMovies),
                         [](const ::testing::TestParamInfo<BakedMovie>& movie) { return std::string(movie.param.name); });

} // namespace
