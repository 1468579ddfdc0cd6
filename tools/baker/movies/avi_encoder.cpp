/*
 * Encodes cairo pictures as MPEG-4 video in an AVI file through FFmpeg. Create prepares the
 * encoder, the colour conversion and the container, then opens the file and writes its header.
 * AddFrame converts a picture, sends it to the encoder and lets DrainPackets move finished packets
 * into the file; Finish flushes what remains and writes the trailer. Streams holds the FFmpeg
 * objects for the whole run. A movie counts as complete once Finish has succeeded; until then,
 * destroying the encoder deletes the file.
 */
#include "tools/baker/movies/avi_encoder.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libswscale/swscale.h>
}

#include <array>
#include <cstdint>
#include <iostream>
#include <string>
#include <system_error>

namespace Baker::Movies {

namespace {

std::string Describe(int error) {
    std::array<char, AV_ERROR_MAX_STRING_SIZE> text{};
    av_strerror(error, text.data(), text.size());
    return text.data();
}

// Returns false in all cases, so a failing caller can report and return in one statement. An error
// of 0 means there is no FFmpeg code to describe.
bool Report(const std::filesystem::path& file, const std::string& what, int error = 0) {
    std::cerr << "quillowby_baker: " << file.string() << ": " << what;
    if (error != 0) {
        std::cerr << " (" << Describe(error) << ')';
    }
    std::cerr << '\n';
    return false;
}

} // namespace

// Owns the FFmpeg objects, so an early return from Create at any stage frees what exists so far.
// The video stream is the exception: it belongs to the container and goes with it.
struct AviEncoder::Streams {
    AVFormatContext* container = nullptr;
    AVCodecContext* encoder = nullptr;
    AVStream* video = nullptr;
    SwsContext* converter = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    // True while the container's file handle still has to be closed by the destructor.
    bool fileOpen = false;

    Streams() = default;
    Streams(const Streams&) = delete;
    Streams& operator=(const Streams&) = delete;
    ~Streams() {
        if (container != nullptr && fileOpen) {
            // Freeing the container does not close its file, so this has to come first, while the
            // handle can still be reached.
            avio_closep(&container->pb);
        }
        avformat_free_context(container);
        avcodec_free_context(&encoder);
        sws_freeContext(converter);
        av_frame_free(&frame);
        av_packet_free(&packet);
    }
};

namespace {

/// The encoder settings; every one that could differ between runs or machines is pinned.
void ConfigureEncoder(AVCodecContext* encoder, const MovieFormat& format) {
    encoder->width = format.width;
    encoder->height = format.height;
    // One tick per picture, so a picture's time is simply its number: at 25 pictures a second,
    // picture 50 is shown at second 2.
    encoder->time_base = AVRational{1, format.framesPerSecond};
    encoder->framerate = AVRational{format.framesPerSecond, 1};
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    encoder->color_range = AVCOL_RANGE_MPEG;
    encoder->gop_size = format.keyFrameInterval;
    // Without reordered pictures every packet's time is its picture's, which keeps AVI simple.
    encoder->max_b_frames = 0;
    // One thread, so the output cannot vary with the number of processor cores.
    encoder->thread_count = 1;
    encoder->flags |= AV_CODEC_FLAG_BITEXACT | AV_CODEC_FLAG_QSCALE;
    // With the QSCALE flag set, the encoder holds this fixed quality instead of aiming at a bit
    // rate. FFmpeg expects it in lambda units, hence the factor.
    encoder->global_quality = FF_QP2LAMBDA * format.quantiser;
}

// The encoder and video arguments refer to the caller's fields, so whatever was created before a
// failure is still freed by their owner.
bool OpenVideo(const std::filesystem::path& file, const MovieFormat& format,
               AVFormatContext* container, AVCodecContext*& encoder, AVStream*& video) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (codec == nullptr) {
        return Report(file, "this FFmpeg has no MPEG-4 encoder");
    }
    video = avformat_new_stream(container, nullptr);
    encoder = avcodec_alloc_context3(codec);
    if (video == nullptr || encoder == nullptr) {
        return Report(file, "out of memory for the video stream");
    }
    ConfigureEncoder(encoder, format);
    // Some containers want the codec's headers once, up front, rather than in the key frames. The
    // flag has an effect only if it is set before the encoder is opened.
    if ((container->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    if (const int error = avcodec_open2(encoder, codec, nullptr); error < 0) {
        return Report(file, "cannot open the MPEG-4 encoder", error);
    }
    // Copied after opening, because opening the encoder may fill in parameters and header data.
    if (const int error = avcodec_parameters_from_context(video->codecpar, encoder); error < 0) {
        return Report(file, "cannot describe the video stream", error);
    }
    video->time_base = encoder->time_base;
    return true;
}

} // namespace

std::unique_ptr<AviEncoder> AviEncoder::Create(const std::filesystem::path& file, const MovieFormat& format) {
    std::error_code folderError;
    // A failure here is not reported on its own; if the folder is missing, opening the file below
    // fails and says so.
    std::filesystem::create_directories(file.parent_path(), folderError);
    auto streams = std::make_unique<Streams>();
    const std::string path = file.string();
    if (const int error = avformat_alloc_output_context2(&streams->container, nullptr, "avi", path.c_str());
        error < 0 || streams->container == nullptr) {
        Report(file, "this FFmpeg cannot write AVI", error);
        return nullptr;
    }
    // No muxer name, version or date in the file: the same pictures give the same bytes.
    streams->container->flags |= AVFMT_FLAG_BITEXACT;
    if (!OpenVideo(file, format, streams->container, streams->encoder, streams->video)) {
        return nullptr;
    }
    // Both sizes are equal, so this changes just the pixel format. RGB32 is a 32-bit value in the
    // machine's byte order, the same layout as cairo's ARGB32.
    streams->converter = sws_getContext(format.width, format.height, AV_PIX_FMT_RGB32, format.width, format.height,
                                        AV_PIX_FMT_YUV420P, SWS_BICUBIC | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr,
                                        nullptr, nullptr);
    streams->frame = av_frame_alloc();
    streams->packet = av_packet_alloc();
    if (streams->converter == nullptr || streams->frame == nullptr || streams->packet == nullptr) {
        Report(file, "cannot set up the picture conversion");
        return nullptr;
    }
    // Format and size must be set first, since av_frame_get_buffer works out the buffers from
    // them.
    streams->frame->format = AV_PIX_FMT_YUV420P;
    streams->frame->width = format.width;
    streams->frame->height = format.height;
    if (const int error = av_frame_get_buffer(streams->frame, 0); error < 0) {
        Report(file, "out of memory for a picture", error);
        return nullptr;
    }
    // The file is opened after the encoder and converter are ready, so a failure in those steps
    // leaves no file behind.
    if (const int error = avio_open(&streams->container->pb, path.c_str(), AVIO_FLAG_WRITE); error < 0) {
        Report(file, "cannot create the file", error);
        return nullptr;
    }
    streams->fileOpen = true;
    if (const int error = avformat_write_header(streams->container, nullptr); error < 0) {
        Report(file, "cannot write the AVI header", error);
        // Closes the file before it is removed, as some systems refuse to delete an open one.
        streams.reset();
        std::filesystem::remove(file, folderError);
        return nullptr;
    }
    return std::unique_ptr<AviEncoder>(new AviEncoder(std::move(streams), file));
}

AviEncoder::AviEncoder(std::unique_ptr<Streams> openStreams, std::filesystem::path movieFile)
    : streams(std::move(openStreams)), file(std::move(movieFile)) {}

// Also covers a Finish that failed halfway: finished is still false then, and the partial file is
// closed and deleted.
AviEncoder::~AviEncoder() {
    if (!finished) {
        streams.reset();
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
}

bool AviEncoder::AddFrame(cairo_surface_t* picture) {
    AVCodecContext* encoder = streams->encoder;
    if (finished || cairo_surface_get_type(picture) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(picture) != CAIRO_FORMAT_ARGB32 ||
        cairo_image_surface_get_width(picture) != encoder->width ||
        cairo_image_surface_get_height(picture) != encoder->height) {
        return Report(file, "a picture that is not an ARGB32 image of the movie's size");
    }
    // Completes pending drawing, so the bytes read below are up to date.
    cairo_surface_flush(picture);
    AVFrame* frame = streams->frame;
    // The encoder may still hold a reference to the last picture's buffers; this gives the frame
    // new ones in that case instead of overwriting them.
    if (const int error = av_frame_make_writable(frame); error < 0) {
        return Report(file, "out of memory for a picture", error);
    }
    const std::uint8_t* const sourceRows[] = {cairo_image_surface_get_data(picture)};
    const int sourceStrides[] = {cairo_image_surface_get_stride(picture)};
    sws_scale(streams->converter, sourceRows, sourceStrides, 0, encoder->height, frame->data, frame->linesize);
    frame->pts = framesAdded;
    if (const int error = avcodec_send_frame(encoder, frame); error < 0) {
        return Report(file, "the encoder refused a picture", error);
    }
    // Counted after the encoder has accepted the picture, so a refused one leaves no gap in the
    // times.
    ++framesAdded;
    return DrainPackets();
}

bool AviEncoder::DrainPackets() {
    for (;;) {
        const int received = avcodec_receive_packet(streams->encoder, streams->packet);
        // EAGAIN means the encoder wants another picture first, and EOF that a flush is complete;
        // both end the loop normally.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
            return true;
        }
        if (received < 0) {
            return Report(file, "the encoder failed", received);
        }
        // Writing the header may have changed the stream's time base, so times are converted from
        // the encoder's units to the stream's.
        av_packet_rescale_ts(streams->packet, streams->encoder->time_base, streams->video->time_base);
        streams->packet->stream_index = streams->video->index;
        // Takes over the packet's data and leaves the packet blank, ready for the next round.
        if (const int error = av_interleaved_write_frame(streams->container, streams->packet); error < 0) {
            return Report(file, "cannot write a picture to the file", error);
        }
    }
}

bool AviEncoder::Finish() {
    if (finished) {
        return true;
    }
    // A null picture tells the encoder that no more will come, so DrainPackets then runs until
    // EOF.
    if (const int error = avcodec_send_frame(streams->encoder, nullptr); error < 0) {
        return Report(file, "the encoder cannot be flushed", error);
    }
    if (!DrainPackets()) {
        return false;
    }
    if (const int error = av_write_trailer(streams->container); error < 0) {
        return Report(file, "cannot write the AVI index", error);
    }
    // Cleared before closing, because avio_closep gives up the handle even when it reports an
    // error, and the destructor must not close it again.
    streams->fileOpen = false;
    if (const int error = avio_closep(&streams->container->pb); error < 0) {
        return Report(file, "cannot close the file", error);
    }
    finished = true;
    return true;
}

} // namespace Baker::Movies
