#pragma once

// What the movie player and the movie writer share of FFmpeg: owners for its objects, the limits
// of the movies we read and write, its error texts, and keeping its own log quiet.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <string>

namespace Karst::Platform::Ffmpeg {

/// More pictures a second than this is a damaged or foreign file, not a movie of ours.
inline constexpr int kFastestFrameRate = 1000;
/// Larger pictures than any screen are taken for damaged files.
inline constexpr int kLargestSide = 8192;

/// Closes a movie opened for reading.
struct InputCloser {
    void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};
/// Closes a movie being written: its file, then the container.
struct OutputCloser {
    void operator()(AVFormatContext* format) const {
        if (format->pb != nullptr && (format->oformat->flags & AVFMT_NOFILE) == 0) {
            avio_closep(&format->pb);
        }
        avformat_free_context(format);
    }
};

struct CodecFreer {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScalerFreer {
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};

using InputPointer = std::unique_ptr<AVFormatContext, InputCloser>;
using OutputPointer = std::unique_ptr<AVFormatContext, OutputCloser>;
using CodecPointer = std::unique_ptr<AVCodecContext, CodecFreer>;
using FramePointer = std::unique_ptr<AVFrame, FrameFreer>;
using PacketPointer = std::unique_ptr<AVPacket, PacketFreer>;
using ScalerPointer = std::unique_ptr<SwsContext, ScalerFreer>;

/// The library's words for an error code.
std::string ErrorText(int code);

/// The library's own log would repeat, less clearly, what our callers report in one line.
void QuietLibraryLog();

} // namespace Karst::Platform::Ffmpeg
