#pragma once

#include "engine/platform/render_device.hpp"

#include <memory>
#include <string>

// Writes pictures into a movie file, so that movies the game plays can be made from pictures
// we draw ourselves. The container follows the file's extension (".avi" for the game's movies).
namespace Karst::Platform {

/// How the pictures are compressed: one JPEG per picture, or MPEG-4 part 2 with key pictures
/// and differences between them.
enum class MovieCodec { MotionJpeg, Mpeg4 };

struct MovieFormat {
    int width = 0;
    int height = 0;
    int framesPerSecond = 30;
    MovieCodec codec = MovieCodec::MotionJpeg;
};

class MovieWriter final {
public:
    /// Creates the file at path and writes its header; null, with the reason in error, when it
    /// cannot (no container for the extension, a size that is zero or odd, an unwritable path).
    static std::unique_ptr<MovieWriter> Create(const std::string& path, const MovieFormat& format,
                                               std::string& error);
    /// Finishes the file if Finish was not called.
    ~MovieWriter();
    MovieWriter(const MovieWriter&) = delete;
    MovieWriter& operator=(const MovieWriter&) = delete;

    /// Appends one picture of the movie's size, shown for one picture's time. False when the
    /// picture has another size or the encoder fails.
    bool AddPicture(const Image& picture);
    /// Writes what the encoder still holds and the file's index, and closes it. False on failure
    /// and when the file was finished before.
    bool Finish();

private:
    struct Streams;

    explicit MovieWriter(std::unique_ptr<Streams> streams);
    /// Hands one picture (or null: the end) to the encoder and writes every packet it gives back.
    bool Encode(bool endOfMovie);

    std::unique_ptr<Streams> streams;
};

} // namespace Karst::Platform
