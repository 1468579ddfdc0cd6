#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>

// Turns the painted pictures of one movie into an AVI file the game's player decodes: MPEG-4
// part 2 video, no sound, with every encoder and muxer option that would vary between runs
// pinned, so a bake writes the same bytes every time.
namespace Baker::Movies {

/// The shape of a movie file.
struct MovieFormat {
    int width = 640;
    int height = 480;
    int framesPerSecond = 30;
    /// The encoder's fixed quantiser: 2 is near-lossless, 31 is coarse.
    int quantiser = 6;
    /// A key picture at least this often, so that rewinding and skipping stay cheap.
    int keyFrameInterval = 150;
};

class AviEncoder final {
public:
    /// Starts the movie file (creating its folder); null, with the reason on stderr, when the
    /// encoder or the file cannot be opened.
    static std::unique_ptr<AviEncoder> Create(const std::filesystem::path& file, const MovieFormat& format);
    /// A movie left unfinished is removed, so a failed bake leaves no half file behind.
    ~AviEncoder();
    AviEncoder(const AviEncoder&) = delete;
    AviEncoder& operator=(const AviEncoder&) = delete;

    /// Appends one picture: a Cairo ARGB32 image surface of the movie's size. False, with the
    /// reason on stderr, on a wrong picture or an encoder or write error.
    bool AddFrame(cairo_surface_t* picture);
    /// Writes the pictures still held by the encoder and closes the file; false on an error.
    bool Finish();

private:
    struct Streams;

    AviEncoder(std::unique_ptr<Streams> openStreams, std::filesystem::path movieFile);
    /// Hands the encoder's finished packets to the file; false on an error.
    bool DrainPackets();

    std::unique_ptr<Streams> streams;
    std::filesystem::path file;
    int framesAdded = 0;
    bool finished = false;
};

} // namespace Baker::Movies
