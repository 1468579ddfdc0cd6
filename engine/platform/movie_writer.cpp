#include "engine/platform/movie_writer.hpp"

#include "engine/platform/ffmpeg_support.hpp"

#include <array>
#include <cstdint>
#include <utility>

namespace Karst::Platform {
namespace {

constexpr int kFastestFrameRate = 1000;
constexpr int kLargestSide = 8192;
// A fine quantiser: the pictures we make are flat colours that must come back close to exact.
constexpr int kQuantiser = 2;

struct OutputCloser {
    void operator()(AVFormatContext* format) const {
        if (format->pb != nullptr && (format->oformat->flags & AVFMT_NOFILE) == 0) {
            avio_closep(&format->pb);
        }
        avformat_free_context(format);
    }
};

bool IsUsableSide(int side) {
    return side > 0 && side <= kLargestSide && side % 2 == 0;
}

} // namespace

struct MovieWriter::Streams {
    std::unique_ptr<AVFormatContext, OutputCloser> format;
    Ffmpeg::CodecPointer codec;
    Ffmpeg::FramePointer frame{av_frame_alloc()};
    Ffmpeg::PacketPointer packet{av_packet_alloc()};
    Ffmpeg::ScalerPointer scaler;
    AVStream* stream = nullptr;
    std::int64_t nextPictureNumber = 0;
    bool headerWritten = false;
    bool finished = false;
};

MovieWriter::MovieWriter(std::unique_ptr<Streams> streams_) : streams(std::move(streams_)) {}

MovieWriter::~MovieWriter() {
    if (streams->headerWritten && !streams->finished) {
        Finish();
    }
}

std::unique_ptr<MovieWriter> MovieWriter::Create(const std::string& path, const MovieFormat& wanted,
                                                 std::string& error) {
    Ffmpeg::QuietLibraryLog();
    if (!IsUsableSide(wanted.width) || !IsUsableSide(wanted.height)) {
        error = "the picture size must be even and between 2 and 8192";
        return nullptr;
    }
    if (wanted.framesPerSecond <= 0 || wanted.framesPerSecond > kFastestFrameRate) {
        error = "the picture rate must be between 1 and 1000 per second";
        return nullptr;
    }
    auto streams = std::make_unique<Streams>();
    if (!streams->frame || !streams->packet) {
        error = "out of memory";
        return nullptr;
    }
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, nullptr, path.c_str()) < 0 || format == nullptr) {
        error = "no movie container goes by that file name";
        return nullptr;
    }
    streams->format.reset(format);
    const bool motionJpeg = wanted.codec == MovieCodec::MotionJpeg;
    const AVCodec* encoder = avcodec_find_encoder(motionJpeg ? AV_CODEC_ID_MJPEG : AV_CODEC_ID_MPEG4);
    streams->stream = avformat_new_stream(format, nullptr);
    if (encoder == nullptr || streams->stream == nullptr) {
        error = "the video encoder is missing";
        return nullptr;
    }
    streams->codec.reset(avcodec_alloc_context3(encoder));
    AVCodecContext* codec = streams->codec.get();
    if (codec == nullptr) {
        error = "out of memory";
        return nullptr;
    }
    codec->width = wanted.width;
    codec->height = wanted.height;
    codec->time_base = AVRational{1, wanted.framesPerSecond};
    codec->framerate = AVRational{wanted.framesPerSecond, 1};
    codec->pix_fmt = motionJpeg ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
    codec->gop_size = wanted.framesPerSecond;
    codec->max_b_frames = 0;
    codec->flags |= AV_CODEC_FLAG_QSCALE;
    codec->global_quality = FF_QP2LAMBDA * kQuantiser;
    if ((format->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    if (const int result = avcodec_open2(codec, encoder, nullptr); result < 0) {
        error = Ffmpeg::ErrorText(result);
        return nullptr;
    }
    if (avcodec_parameters_from_context(streams->stream->codecpar, codec) < 0) {
        error = "the video stream cannot be described";
        return nullptr;
    }
    streams->stream->time_base = codec->time_base;
    streams->frame->format = codec->pix_fmt;
    streams->frame->width = codec->width;
    streams->frame->height = codec->height;
    if (av_frame_get_buffer(streams->frame.get(), 0) < 0) {
        error = "out of memory";
        return nullptr;
    }
    if ((format->oformat->flags & AVFMT_NOFILE) == 0) {
        if (const int result = avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE); result < 0) {
            error = Ffmpeg::ErrorText(result);
            return nullptr;
        }
    }
    if (const int result = avformat_write_header(format, nullptr); result < 0) {
        error = Ffmpeg::ErrorText(result);
        return nullptr;
    }
    streams->headerWritten = true;
    return std::unique_ptr<MovieWriter>(new MovieWriter(std::move(streams)));
}

bool MovieWriter::AddPicture(const Image& picture) {
    Streams& s = *streams;
    AVCodecContext* codec = s.codec.get();
    if (s.finished || picture.width != codec->width || picture.height != codec->height ||
        picture.rgba.size() < static_cast<std::size_t>(picture.width) * picture.height * 4 ||
        av_frame_make_writable(s.frame.get()) < 0) {
        return false;
    }
    s.scaler.reset(sws_getCachedContext(s.scaler.release(), picture.width, picture.height, AV_PIX_FMT_RGBA,
                                        codec->width, codec->height, codec->pix_fmt,
                                        SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr));
    if (!s.scaler) {
        return false;
    }
    const std::array<const std::uint8_t*, 4> source{picture.rgba.data(), nullptr, nullptr, nullptr};
    const std::array<int, 4> sourceStride{picture.width * 4, 0, 0, 0};
    sws_scale(s.scaler.get(), source.data(), sourceStride.data(), 0, picture.height, s.frame->data,
              s.frame->linesize);
    s.frame->pts = s.nextPictureNumber++;
    s.frame->quality = codec->global_quality;
    return Encode(false);
}

bool MovieWriter::Encode(bool endOfMovie) {
    Streams& s = *streams;
    if (avcodec_send_frame(s.codec.get(), endOfMovie ? nullptr : s.frame.get()) < 0) {
        return false;
    }
    for (;;) {
        const int received = avcodec_receive_packet(s.codec.get(), s.packet.get());
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
            return true;
        }
        if (received < 0) {
            return false;
        }
        av_packet_rescale_ts(s.packet.get(), s.codec->time_base, s.stream->time_base);
        s.packet->stream_index = s.stream->index;
        if (av_interleaved_write_frame(s.format.get(), s.packet.get()) < 0) {
            return false;
        }
    }
}

bool MovieWriter::Finish() {
    Streams& s = *streams;
    if (s.finished) {
        return false;
    }
    s.finished = true;
    const bool drained = Encode(true);
    const bool indexed = av_write_trailer(s.format.get()) == 0;
    bool closed = true;
    if (s.format->pb != nullptr && (s.format->oformat->flags & AVFMT_NOFILE) == 0) {
        closed = avio_closep(&s.format->pb) == 0;
    }
    return drained && indexed && closed;
}

} // namespace Karst::Platform
