/*
 * Decodes the video stream of a movie with FFmpeg and keeps two pictures: the current one and the
 * one after it, whose start time tells whether the current one still holds. AdvanceTo drives this:
 * it has DecodeUpcoming fill the second slot and swaps the slots for as long as that picture is
 * due. Conversion to RGBA waits for ConvertPicture, so pictures that are skipped over cost only
 * their decoding. Open fills the shared Streams state once, and Rewind resets the parts that
 * depend on the position.
 */
#include "engine/platform/movie_decoder.hpp"

#include "engine/platform/ffmpeg_support.hpp"

#include <array>
#include <cstdint>
#include <utility>

namespace Karst::Platform {
namespace {

constexpr double kDefaultFrameRate = 30.0;
constexpr double kSlowestFrameRate = 1.0;
// A picture counts as due when its start lies within this much after the asked time, so that
// picture k of a 30-per-second movie is shown at k / 30 s however the two were rounded.
constexpr double kDueTolerance = 0.0005;

// A guessed rate of 30000/1001 gives about 29.97 and is kept; 1/2 gives 0.5, below the slowest
// rate, and is replaced by 30. The result is never zero, so other code may divide by it.
double FrameRateOf(AVFormatContext* format, AVStream* stream) {
    const AVRational guessed = av_guess_frame_rate(format, stream, nullptr);
    if (guessed.num <= 0 || guessed.den <= 0) {
        return kDefaultFrameRate;
    }
    const double rate = av_q2d(guessed);
    return rate >= kSlowestFrameRate && rate <= Ffmpeg::kFastestFrameRate ? rate : kDefaultFrameRate;
}

// Tries the stream's own length, then the container's, then the picture count: 90 pictures at 30
// per second make 3 seconds. The first is counted in the stream's time base, the second in units
// of AV_TIME_BASE.
std::optional<double> DurationOf(const AVFormatContext* format, const AVStream* stream, double frameRate) {
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) {
        return static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    }
    // A length guessed from the bit rate is no length at all for a movie that must end on time.
    if (format->duration != AV_NOPTS_VALUE && format->duration > 0 &&
        format->duration_estimation_method != AVFMT_DURATION_FROM_BITRATE) {
        return static_cast<double>(format->duration) / AV_TIME_BASE;
    }
    if (stream->nb_frames > 0) {
        return static_cast<double>(stream->nb_frames) / frameRate;
    }
    return std::nullopt;
}

} // namespace

struct MovieDecoder::Streams {
    Ffmpeg::InputPointer format;
    Ffmpeg::CodecPointer codec;
    Ffmpeg::FramePointer current{av_frame_alloc()};
    Ffmpeg::FramePointer upcoming{av_frame_alloc()};
    Ffmpeg::PacketPointer packet{av_packet_alloc()};
    Ffmpeg::ScalerPointer scaler;
    int streamIndex = -1;
    AVRational timeBase{0, 1};
    std::int64_t startTime = 0;
    double frameRate = kDefaultFrameRate;
    std::optional<double> duration;

    bool hasCurrent = false;
    bool hasUpcoming = false;
    double currentTime = 0.0;
    double upcomingTime = 0.0;
    bool anyDecoded = false;
    double lastDecodedTime = 0.0;
    /// The file is read to its end and the decoder was told so.
    bool draining = false;
    /// The decoder gave its last picture.
    bool endOfStream = false;
    // Rewind leaves this alone, so the first picture after a rewind also gets a new number.
    unsigned long pictureNumber = 0;

    // Call it once per decoded picture, in order, because it records the time for the next one.
    // With a time base of 1/30 and a start time of 2, stamp 32 gives 1.0 s; an unstamped picture
    // after it gets 1.033 s at 30 per second. An unstamped first picture starts at 0.
    double TimeOf(const AVFrame& frame) {
        std::int64_t stamp = frame.best_effort_timestamp;
        if (stamp == AV_NOPTS_VALUE) {
            stamp = frame.pts;
        }
        double time = 0.0;
        if (stamp != AV_NOPTS_VALUE) {
            time = static_cast<double>(stamp - startTime) * av_q2d(timeBase);
        } else if (anyDecoded) {
            // A picture without a time stamp follows the previous one by one picture's time.
            time = lastDecodedTime + 1.0 / frameRate;
        }
        anyDecoded = true;
        lastDecodedTime = time;
        return time;
    }
};

MovieDecoder::MovieDecoder(std::unique_ptr<Streams> streams_) : streams(std::move(streams_)) {}

MovieDecoder::~MovieDecoder() = default;

std::unique_ptr<MovieDecoder> MovieDecoder::Open(const std::string& path, std::string& error) {
    Ffmpeg::QuietLibraryLog();
    auto streams = std::make_unique<Streams>();
    if (!streams->current || !streams->upcoming || !streams->packet) {
        error = "out of memory";
        return nullptr;
    }
    AVFormatContext* format = nullptr;
    if (const int result = avformat_open_input(&format, path.c_str(), nullptr, nullptr); result < 0) {
        error = Ffmpeg::ErrorText(result);
        return nullptr;
    }
    // Ownership is taken only after success, since a failed avformat_open_input frees the context
    // itself.
    streams->format.reset(format);
    if (const int result = avformat_find_stream_info(format, nullptr); result < 0) {
        error = Ffmpeg::ErrorText(result);
        return nullptr;
    }
    const AVCodec* codec = nullptr;
    const int streamIndex = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (streamIndex < 0 || codec == nullptr) {
        error = "no video stream that can be decoded";
        return nullptr;
    }
    // This checks the size the file states; decoded pictures may differ from it, so ConvertPicture
    // checks each one again.
    AVStream* stream = format->streams[streamIndex];
    if (stream->codecpar->width <= 0 || stream->codecpar->height <= 0 ||
        stream->codecpar->width > Ffmpeg::kLargestSide || stream->codecpar->height > Ffmpeg::kLargestSide) {
        error = "the pictures have no usable size";
        return nullptr;
    }
    streams->codec.reset(avcodec_alloc_context3(codec));
    if (!streams->codec || avcodec_parameters_to_context(streams->codec.get(), stream->codecpar) < 0) {
        error = "the video decoder cannot be set up";
        return nullptr;
    }
    if (const int result = avcodec_open2(streams->codec.get(), codec, nullptr); result < 0) {
        error = Ffmpeg::ErrorText(result);
        return nullptr;
    }
    streams->streamIndex = streamIndex;
    streams->timeBase = stream->time_base;
    // Some streams start at a stamp other than zero; TimeOf subtracts this so that the movie's
    // time does.
    streams->startTime = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    streams->frameRate = FrameRateOf(format, stream);
    streams->duration = DurationOf(format, stream, streams->frameRate);
    return std::unique_ptr<MovieDecoder>(new MovieDecoder(std::move(streams)));
}

int MovieDecoder::Width() const {
    return streams->codec->width;
}

int MovieDecoder::Height() const {
    return streams->codec->height;
}

double MovieDecoder::FrameRate() const {
    return streams->frameRate;
}

std::optional<double> MovieDecoder::Duration() const {
    return streams->duration;
}

// Asks the decoder for a picture before reading more of the file, because one packet may yield
// none or several. The caller must have emptied the upcoming slot, as a new picture overwrites it.
bool MovieDecoder::DecodeUpcoming() {
    Streams& s = *streams;
    while (!s.endOfStream) {
        const int received = avcodec_receive_frame(s.codec.get(), s.upcoming.get());
        if (received == 0) {
            s.upcomingTime = s.TimeOf(*s.upcoming);
            s.hasUpcoming = true;
            return true;
        }
        // EAGAIN asks for another packet. While draining there is none left to give, so it ends
        // the stream too instead of looping forever.
        if (received != AVERROR(EAGAIN) || s.draining) {
            // The end, or a decoder that cannot go on: either way no picture follows.
            s.endOfStream = true;
            break;
        }
        // A read error is treated like the end of the file. The null packet tells the decoder that
        // no more input comes, and the loop goes on to collect the pictures it still holds.
        if (av_read_frame(s.format.get(), s.packet.get()) < 0) {
            avcodec_send_packet(s.codec.get(), nullptr);
            s.draining = true;
            continue;
        }
        if (s.packet->stream_index == s.streamIndex) {
            // A damaged packet is skipped; the pictures after it may still decode.
            avcodec_send_packet(s.codec.get(), s.packet.get());
        }
        // Packets of other streams are released here as well, since av_read_frame hands over a
        // reference with each one.
        av_packet_unref(s.packet.get());
    }
    return false;
}

// With pictures at 0, 0.033 and 0.067 s, AdvanceTo(0.05) makes the first two current in turn and
// leaves the third upcoming. An earlier time than the current picture's changes nothing, and past
// the end the last picture stays current.
void MovieDecoder::AdvanceTo(double seconds) {
    Streams& s = *streams;
    for (;;) {
        if (!s.hasUpcoming && !DecodeUpcoming()) {
            return;
        }
        // The first picture shows from the start even if its time stamp says a little later.
        if (s.hasCurrent && s.upcomingTime > seconds + kDueTolerance) {
            return;
        }
        // Swapping the pointers avoids copying pixels; the old current picture is then released
        // and its frame becomes the slot for the next decode.
        std::swap(s.current, s.upcoming);
        av_frame_unref(s.upcoming.get());
        s.currentTime = s.upcomingTime;
        s.hasCurrent = true;
        s.hasUpcoming = false;
        ++s.pictureNumber;
    }
}

bool MovieDecoder::HasPicture() const {
    return streams->hasCurrent;
}

double MovieDecoder::PictureTime() const {
    return streams->currentTime;
}

// The end is noticed only when AdvanceTo looks for a picture beyond the last one. While one is
// still upcoming, the current picture is not the last.
bool MovieDecoder::ReachedEnd() const {
    return streams->endOfStream && !streams->hasUpcoming;
}

unsigned long MovieDecoder::PictureNumber() const {
    return streams->pictureNumber;
}

bool MovieDecoder::ConvertPicture(Image& picture) {
    Streams& s = *streams;
    if (!s.hasCurrent) {
        return false;
    }
    const AVFrame& frame = *s.current;
    if (frame.width <= 0 || frame.height <= 0 || frame.width > Ffmpeg::kLargestSide ||
        frame.height > Ffmpeg::kLargestSide) {
        return false;
    }
    // sws_getCachedContext keeps the old scaler if size and pixel format still match, and
    // otherwise frees it and makes another. Ownership is therefore released to it first, or the
    // old scaler would be freed twice.
    s.scaler.reset(sws_getCachedContext(
        s.scaler.release(), frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), frame.width,
        frame.height, AV_PIX_FMT_RGBA, SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr));
    if (!s.scaler) {
        return false;
    }
    picture.width = frame.width;
    picture.height = frame.height;
    picture.rgba.resize(static_cast<std::size_t>(frame.width) * frame.height * 4);
    // RGBA is packed into one plane, so the other three stay empty. Rows follow each other without
    // padding: 640 pixels take 2560 bytes.
    std::array<std::uint8_t*, 4> target{picture.rgba.data(), nullptr, nullptr, nullptr};
    std::array<int, 4> targetStride{frame.width * 4, 0, 0, 0};
    sws_scale(s.scaler.get(), frame.data, frame.linesize, 0, frame.height, target.data(),
              targetStride.data());
    return true;
}

// A failed seek returns before any state is touched, so the current picture remains.
bool MovieDecoder::Rewind() {
    Streams& s = *streams;
    if (av_seek_frame(s.format.get(), s.streamIndex, s.startTime, AVSEEK_FLAG_BACKWARD) < 0) {
        return false;
    }
    // Drops the pictures the decoder still holds from the old position, and lets it take packets
    // again after draining.
    avcodec_flush_buffers(s.codec.get());
    av_frame_unref(s.current.get());
    av_frame_unref(s.upcoming.get());
    s.hasCurrent = false;
    s.hasUpcoming = false;
    // Makes an unstamped first picture start at 0 again, not one picture's time after the last one
    // decoded.
    s.anyDecoded = false;
    s.draining = false;
    s.endOfStream = false;
    return true;
}

} // namespace Karst::Platform
