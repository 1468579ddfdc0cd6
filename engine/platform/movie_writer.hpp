#pragma once

#include "engine/platform/render_device.hpp"

#include <filesystem>
#include <memory>
#include <string>

// Writes pictures into a movie file, so that movies the game plays can be made from pictures
// we draw ourselves: the baker's movies and the tests' small ones. The container follows the
// file's extension (".avi" for the game's movies). Every encoder and container option that could
// vary between runs or machines is pinned, so the same pictures give the same bytes every time.
namespace Karst::Platform {

/// How the pictures are compressed: one JPEG per picture, or MPEG-4 part 2 with key pictures
/// and differences between them.
enum class MovieCodec { MotionJpeg, Mpeg4 };

struct MovieFormat {
    int width = 0;
    int height = 0;
    int framesPerSecond = 30;
    MovieCodec codec = MovieCodec::MotionJpeg;
    /// The encoder's fixed quantiser, 2 to 31: 2 is near-lossless (flat colours come back close
    /// to exact), 31 is coarse.
    int quantiser = 2;
    /// A key picture at least this often, so that rewinding and skipping stay cheap.
    int keyPictureInterval = 30;
};

class MovieWriter final {
public:
    /// Creates the file at path (its folder must exist) and writes its header; null, with the
    /// reason in error, when it cannot (no container for the extension, a size that is zero or
    /// odd, a rate, quantiser or key-picture interval out of range, an unwritable path).
    static std::unique_ptr<MovieWriter> Create(const std::filesystem::path& path, const MovieFormat& format,
                                               std::string& error);
    /// A movie that was not finished, or failed to finish, is removed, so a failed run leaves no
    /// half-written file behind.
    ~MovieWriter();
    MovieWriter(const MovieWriter&) = delete;
    MovieWriter& operator=(const MovieWriter&) = delete;

    /// Appends one picture of the movie's size, shown for one picture's time. False, with the
    /// reason in LastError, when the picture has another size, the movie was finished or the
    /// encoder or the file fails.
    bool AddPicture(const Image& picture);
    /// Writes what the encoder still holds and the file's index, and closes it. False, with the
    /// reason in LastError, on failure and when the file was finished before.
    bool Finish();
    /// Why the last AddPicture or Finish failed; empty while none has.
    const std::string& LastError() const { return lastError; }

private:
    struct Streams;

    MovieWriter(std::unique_ptr<Streams> streams, std::filesystem::path path);
    /// Hands one picture (or null: the end) to the encoder and writes every packet it gives back.
    bool Encode(bool endOfMovie);
    /// Closes the file and reports whether every step of the finish succeeded.
    bool Close();
    /// Keeps the reason and returns false, for the failure paths.
    bool Fail(std::string reason);

    std::unique_ptr<Streams> streams;
    std::filesystem::path path;
    std::string lastError;
    bool finishCalled = false;
    bool complete = false;
};

} // namespace Karst::Platform
