#pragma once

#include "engine/core/singleton.hpp"
#include "engine/platform/gpu_handles.hpp"
#include "engine/platform/render_device.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace Karst::Platform {
class Clock;
class MovieDecoder;
} // namespace Karst::Platform

// The full-screen movie player of the prologue, clear and ending scenes. While a movie plays,
// its pictures are what the window shows: the frame loop presents the game's own back buffer
// only while presentEnabled is set, and otherwise has the player present the movie's current
// picture. One player serves every movie scene in turn.
namespace Karst::DirectX::Movie {

class cDSFMovie final : public Interface::Singleton<cDSFMovie> {
public:
    /// Which clock chooses the picture shown: the wall clock, or the number of game frames since
    /// Play at 30 a second, so that automated runs show the same pictures in the same frames.
    enum class Timing { WallClock, GameFrames };

    /// An idle player, presentEnabled set. wallClock is read by the wall-clock timing (not
    /// owned; null: the system's clock).
    explicit cDSFMovie(Timing timing = Timing::WallClock, Platform::Clock* wallClock = nullptr);
    /// Releases the movie.
    ~cDSFMovie() override;

    /// Opens the movie file at path, releasing any movie open before. A file that is missing or
    /// not a movie is reported on stderr and leaves the player idle with presentEnabled set.
    bool Open(const std::string& path);
    /// Starts the open movie from where it stands and, the first time, clears presentEnabled and
    /// shows one black frame. Without an open movie nothing happens and presenting stays on.
    void Play();
    /// Stops the movie and rewinds it to its start; presentEnabled is set in every case.
    void Stop();
    /// Stops the movie and closes it, letting go of its picture; presentEnabled is set.
    void Release();

    /// Whether the playing time has reached the movie's length; false without a movie.
    bool AtEnd();
    /// True once, when the playing movie has reached its end: it is then stopped and rewound,
    /// which sets presentEnabled. False without a movie or while it is not playing.
    bool IsFinished();

    /// Shows the movie's picture for the current time stretched over the whole back buffer,
    /// and presents. Called by the frame loop instead of its own Present while presentEnabled
    /// is clear; with the game-frame timing each call is one frame of the movie's time.
    void PresentCurrentFrame(Platform::RenderDevice& device);

    /// Whether a movie is open (opened, and not released since).
    bool IsOpen() const { return decoder != nullptr; }
    /// Whether the open movie is running: played, and neither finished nor stopped since.
    bool IsPlaying() const { return playing; }
    /// Seconds of the movie played since Play; 0 while it is not playing.
    double Position();
    /// The picture last shown by PresentCurrentFrame; empty before the first one.
    const Platform::Image& CurrentPicture() const { return picture; }

    /// True while no movie is running.
    bool presentEnabled = true;

private:
    /// Play's black frame on the game's device, so nothing of the game shows before the movie.
    static void ShowBlackFrame();
    /// Back to before the first picture, opening the file again if it cannot seek.
    void Rewind();
    /// Converts the decoder's picture if it changed and puts it in the texture on device.
    void UpdatePicture(Platform::RenderDevice& device);
    void UploadPicture(Platform::RenderDevice& device);
    void DrawPicture(Platform::RenderDevice& device) const;
    void DropTexture();

    Timing timing;
    std::unique_ptr<Platform::Clock> systemClock;
    Platform::Clock* wallClock;
    std::unique_ptr<Platform::MovieDecoder> decoder;
    std::string moviePath;
    bool playing = false;
    std::uint64_t playStartMilliseconds = 0;
    std::uint64_t gameFramesPlayed = 0;
    Platform::Image picture;
    unsigned long shownPictureNumber = 0;
    Platform::RenderDevice* textureDevice = nullptr;
    Platform::TextureId texture = Platform::kNoTexture;
};

} // namespace Karst::DirectX::Movie
