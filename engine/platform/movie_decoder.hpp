#pragma once

#include "engine/platform/render_device.hpp"

#include <memory>
#include <optional>
#include <string>

// Reads the pictures of a movie file (the prologue, clear and ending AVIs) one after another,
// for the movie player to show at the right time. Only the first video stream is read; sound
// in the file is ignored, since the movie scenes play their own music.
namespace Karst::Platform {

class MovieDecoder final {
public:
    /// Opens the movie at path; null, with the reason in error, when it has no video stream that
    /// can be decoded. No picture is decoded yet.
    static std::unique_ptr<MovieDecoder> Open(const std::string& path, std::string& error);
    ~MovieDecoder();
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    /// The width of the pictures, in pixels.
    int Width() const;
    /// The height of the pictures, in pixels.
    int Height() const;
    /// Pictures per second as the file states it (30 when it states none).
    double FrameRate() const;
    /// How long the movie runs, in seconds; nothing when the file does not say.
    std::optional<double> Duration() const;

    /// Decodes forward so that the current picture is the last one that starts at or before
    /// seconds from the start. Never goes back: that takes Rewind.
    void AdvanceTo(double seconds);
    /// Whether a picture has been decoded since opening or rewinding.
    bool HasPicture() const;
    /// When the current picture starts, in seconds from the start of the movie.
    double PictureTime() const;
    /// Whether the current picture is the last one of the movie (known once decoding got there).
    bool ReachedEnd() const;
    /// Counts the pictures made current so far; it changes exactly when the current picture does.
    unsigned long PictureNumber() const;
    /// The current picture as RGBA rows from the top; false when there is none.
    bool ConvertPicture(Image& picture);

    /// Goes back to before the first picture; false when the file cannot be read from its start.
    bool Rewind();

private:
    struct Streams;

    explicit MovieDecoder(std::unique_ptr<Streams> streams);
    /// Decodes the picture after the upcoming one into the upcoming slot; false at the end.
    bool DecodeUpcoming();

    std::unique_ptr<Streams> streams;
};

} // namespace Karst::Platform
