/*
 * Encodes RGBA pictures into a movie file with FFmpeg. Create checks the format, sets up
 * container, encoder and colour conversion, and only then creates the file and writes its header.
 * Each AddPicture converts a picture into one reused frame and passes it to Encode, which moves
 * the finished packets into the file. Finish must come last: it drains the encoder and has Close
 * write the trailer, and unless all of that succeeds the destructor deletes the file.
 */
#include "engine/platform/movie_writer.hpp"

#include "engine/platform/ffmpeg_support.hpp"

#include <array>
#include <cstdint>
#include <system_error>
#include <utility>

namespace Karst::Platform {
namespace {

constexpr int kFinestQuantiser = 2;
constexpr int kCoarsestQuantiser = 31;

/// What a codec is fed: Motion JPEG takes full-range pictures, MPEG-4 part 2 the studio range.
struct CodecChoice {
    AVCodecID codec;
    AVPixelFormat pictureFormat;
    AVColorRange range;
};

CodecChoice ChoiceFor(MovieCodec codec) {
    if (codec == MovieCodec::MotionJpeg) {
        return {AV_CODEC_ID_MJPEG, AV_PIX_FMT_YUVJ420P, AVCOL_RANGE_JPEG};
    }
    return {AV_CODEC_ID_MPEG4, AV_PIX_FMT_YUV420P, AVCOL_RANGE_MPEG};
}

// Both picture formats store one colour sample per 2 x 2 pixels, so an odd side would leave half a
// sample over: 640 passes, 641 does not.
bool IsUsableSide(int side) {
    return side > 0 && side <= Ffmpeg::kLargestSide && side % 2 == 0;
}

/// What is wrong with the format, or null when a movie of it can be written.
const char* ProblemWith(const MovieFormat& format) {
    if (!IsUsableSide(format.width) || !IsUsableSide(format.height)) {
        return "the picture size must be even and between 2 and 8192";
    }
    if (format.framesPerSecond <= 0 || format.framesPerSecond > Ffmpeg::kFastestFrameRate) {
        return "the picture rate must be between 1 and 1000 per second";
    }
    if (format.quantiser < kFinestQuantiser || format.quantiser > kCoarsestQuantiser) {
        return "the quantiser must be between 2 and 31";
    }
    if (format.keyPictureInterval <= 0) {
        return "the key-picture interval must be at least 1";
    }
    return nullptr;
}

/// The encoder's settings; every one that could differ between runs or machines is pinned.
void Configure(AVCodecContext* codec, const MovieFormat& format, const CodecChoice& choice) {
    codec->width = format.width;
    codec->height = format.height;
    // One tick is one picture, so a picture's number serves as its time stamp: number 45 at 30 per
    // second starts at 1.5 s.
    codec->time_base = AVRational{1, format.framesPerSecond};
    codec->framerate = AVRational{format.framesPerSecond, 1};
    codec->pix_fmt = choice.pictureFormat;
    codec->color_range = choice.range;
    codec->gop_size = format.keyPictureInterval;
    // Without reordered pictures every packet's time is its picture's, which keeps AVI simple.
    codec->max_b_frames = 0;
    // With a single thread, the number of processor cores cannot change how a picture is split up
    // for encoding.
    codec->thread_count = 1;
    codec->flags |= AV_CODEC_FLAG_BITEXACT | AV_CODEC_FLAG_QSCALE;
    // The encoder counts quality in lambda units, not quantiser steps; FF_QP2LAMBDA is 118, so
    // quantiser 2 becomes 236.
    codec->global_quality = FF_QP2LAMBDA * format.quantiser;
}

} // namespace

struct MovieWriter::Streams {
    Ffmpeg::OutputPointer format;
    Ffmpeg::CodecPointer codec;
    Ffmpeg::FramePointer frame{av_frame_alloc()};
    Ffmpeg::PacketPointer packet{av_packet_alloc()};
    Ffmpeg::ScalerPointer scaler;
    // Owned by the container in format, and valid only as long as that is.
    AVStream* stream = nullptr;
    std::int64_t nextPictureNumber = 0;

    /// The container, the encoder and the picture conversion; false, with the reason in error.
    bool Open(const std::filesystem::path& file, const MovieFormat& wanted, std::string& error);
    /// Creates the file, unless the container writes none of its own.
    bool OpenFile(const std::filesystem::path& file, std::string& error);

private:
    bool OpenEncoder(const MovieFormat& wanted, std::string& error);
    bool OpenPictures(std::string& error);
};

bool MovieWriter::Streams::Open(const std::filesystem::path& file, const MovieFormat& wanted,
                                std::string& error) {
    if (!frame || !packet) {
        error = "out of memory";
        return false;
    }
    AVFormatContext* container = nullptr;
    if (avformat_alloc_output_context2(&container, nullptr, nullptr, file.c_str()) < 0 ||
        container == nullptr) {
        error = "no movie container goes by that file name";
        return false;
    }
    format.reset(container);
    // No muxer name or version in the file: the same pictures give the same bytes.
    container->flags |= AVFMT_FLAG_BITEXACT;
    return OpenEncoder(wanted, error) && OpenPictures(error);
}

// The order matters: settings and flags must be in place before avcodec_open2, which acts on them,
// and the stream's description is copied afterwards because opening the encoder may add header
// data to it.
bool MovieWriter::Streams::OpenEncoder(const MovieFormat& wanted, std::string& error) {
    const CodecChoice choice = ChoiceFor(wanted.codec);
    const AVCodec* encoder = avcodec_find_encoder(choice.codec);
    stream = avformat_new_stream(format.get(), nullptr);
    if (encoder == nullptr || stream == nullptr) {
        error = "the video encoder is missing";
        return false;
    }
    codec.reset(avcodec_alloc_context3(encoder));
    if (codec == nullptr) {
        error = "out of memory";
        return false;
    }
    Configure(codec.get(), wanted, choice);
    // Such containers keep the codec's headers once in the file header, so the encoder must hand
    // them over separately instead of repeating them in the key pictures.
    if ((format->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    if (const int result = avcodec_open2(codec.get(), encoder, nullptr); result < 0) {
        error = Ffmpeg::ErrorText(result);
        return false;
    }
    if (avcodec_parameters_from_context(stream->codecpar, codec.get()) < 0) {
        error = "the video stream cannot be described";
        return false;
    }
    // Only a wish: avformat_write_header may choose another time base, which is why Encode
    // rescales every packet.
    stream->time_base = codec->time_base;
    return true;
}

// Runs after OpenEncoder, whose codec supplies size and pixel format. The scaler changes only the
// colour format, as both sizes are the same.
bool MovieWriter::Streams::OpenPictures(std::string& error) {
    frame->format = codec->pix_fmt;
    frame->width = codec->width;
    frame->height = codec->height;
    scaler.reset(sws_getContext(codec->width, codec->height, AV_PIX_FMT_RGBA, codec->width, codec->height,
                                codec->pix_fmt, SWS_BICUBIC | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr,
                                nullptr));
    // The frame's buffer is sized from the format, width and height set above, so those must come
    // first.
    if (!scaler || av_frame_get_buffer(frame.get(), 0) < 0) {
        error = "out of memory";
        return false;
    }
    return true;
}

bool MovieWriter::Streams::OpenFile(const std::filesystem::path& file, std::string& error) {
    if ((format->oformat->flags & AVFMT_NOFILE) != 0) {
        return true;
    }
    if (const int result = avio_open(&format->pb, file.c_str(), AVIO_FLAG_WRITE); result < 0) {
        error = Ffmpeg::ErrorText(result);
        return false;
    }
    return true;
}

MovieWriter::MovieWriter(std::unique_ptr<Streams> streams_, std::filesystem::path path_)
    : streams(std::move(streams_)), path(std::move(path_)) {}

// Only a fully successful Finish sets complete. The streams go first because some systems refuse
// to remove a file that is still open. A failed removal is ignored, since a destructor has no one
// to report it to.
MovieWriter::~MovieWriter() {
    if (!complete) {
        streams.reset();
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
}

std::unique_ptr<MovieWriter> MovieWriter::Create(const std::filesystem::path& path, const MovieFormat& wanted,
                                                 std::string& error) {
    Ffmpeg::QuietLibraryLog();
    if (const char* problem = ProblemWith(wanted)) {
        error = problem;
        return nullptr;
    }
    auto streams = std::make_unique<Streams>();
    // The file is created last, so a format or encoder that cannot be set up leaves any existing
    // file at this path untouched.
    if (!streams->Open(path, wanted, error) || !streams->OpenFile(path, error)) {
        return nullptr;
    }
    // The file exists from here on: a writer dropped on failure removes it.
    std::unique_ptr<MovieWriter> writer(new MovieWriter(std::move(streams), path));
    if (const int result = avformat_write_header(writer->streams->format.get(), nullptr); result < 0) {
        error = Ffmpeg::ErrorText(result);
        return nullptr;
    }
    return writer;
}

bool MovieWriter::AddPicture(const Image& picture) {
    Streams& s = *streams;
    AVCodecContext* codec = s.codec.get();
    if (finishCalled) {
        return Fail("the movie was finished");
    }
    // The conversion below reads height rows of width * 4 bytes, so a shorter buffer would be
    // overrun: 640 x 480 needs 1,228,800 bytes. Extra bytes are allowed and ignored.
    if (picture.width != codec->width || picture.height != codec->height ||
        picture.rgba.size() < static_cast<std::size_t>(picture.width) * picture.height * 4) {
        return Fail("a picture that is not of the movie's size");
    }
    // The encoder may still refer to the previous picture's buffer; if so, this gives the frame a
    // new one instead of letting the conversion overwrite it.
    if (const int result = av_frame_make_writable(s.frame.get()); result < 0) {
        return Fail(Ffmpeg::ErrorText(result));
    }
    const std::array<const std::uint8_t*, 4> source{picture.rgba.data(), nullptr, nullptr, nullptr};
    const std::array<int, 4> sourceStride{picture.width * 4, 0, 0, 0};
    sws_scale(s.scaler.get(), source.data(), sourceStride.data(), 0, picture.height, s.frame->data,
              s.frame->linesize);
    // The number is used up even if encoding then fails.
    s.frame->pts = s.nextPictureNumber++;
    // With a fixed quantiser the encoder takes it from each picture, not from its own settings:
    // left at 0 it would fall back to its finest.
    s.frame->quality = codec->global_quality;
    return Encode(false);
}

// One picture may give no packet or several, so packets are taken until the encoder wants more
// input (EAGAIN) or, after the null frame, has nothing left (EOF). Both count as success.
bool MovieWriter::Encode(bool endOfMovie) {
    Streams& s = *streams;
    if (const int result = avcodec_send_frame(s.codec.get(), endOfMovie ? nullptr : s.frame.get()); result < 0) {
        return Fail("the encoder refused a picture: " + Ffmpeg::ErrorText(result));
    }
    for (;;) {
        const int received = avcodec_receive_packet(s.codec.get(), s.packet.get());
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
            return true;
        }
        if (received < 0) {
            return Fail("the encoder failed: " + Ffmpeg::ErrorText(received));
        }
        // If the container chose a time base of 1/1000, picture 3 at 30 per second goes from stamp
        // 3 to 100.
        av_packet_rescale_ts(s.packet.get(), s.codec->time_base, s.stream->time_base);
        s.packet->stream_index = s.stream->index;
        // This call takes over the packet's data and leaves the packet blank, so it can be reused
        // without an unref.
        if (const int result = av_interleaved_write_frame(s.format.get(), s.packet.get()); result < 0) {
            return Fail("cannot write a picture to the file: " + Ffmpeg::ErrorText(result));
        }
    }
}

bool MovieWriter::Finish() {
    if (finishCalled) {
        return Fail("the movie was finished before");
    }
    // Set before the work, so a failed finish cannot be repeated: the encoder accepts no pictures
    // after its end signal. A second call returns false but leaves complete as it was, so a
    // finished movie stays on disk.
    finishCalled = true;
    complete = Encode(true) && Close();
    return complete;
}

bool MovieWriter::Close() {
    AVFormatContext* format = streams->format.get();
    if (const int result = av_write_trailer(format); result < 0) {
        return Fail("cannot write the movie's index: " + Ffmpeg::ErrorText(result));
    }
    if (format->pb == nullptr || (format->oformat->flags & AVFMT_NOFILE) != 0) {
        return true;
    }
    // Closing writes out what is still buffered, so a full disk may show up only here. It also
    // clears pb, which keeps the file from being closed again later.
    if (const int result = avio_closep(&format->pb); result < 0) {
        return Fail("cannot close the file: " + Ffmpeg::ErrorText(result));
    }
    return true;
}

bool MovieWriter::Fail(std::string reason) {
    lastError = std::move(reason);
    return false;
}

} // namespace Karst::Platform
