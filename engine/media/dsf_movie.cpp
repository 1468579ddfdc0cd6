/*
 * Plays a movie full screen by turning elapsed time into a position in seconds and advancing the
 * decoder to it. A picture whose number has changed is converted to an image, uploaded to one
 * texture and drawn as a quad over the back buffer. Play does nothing until Open has succeeded,
 * and from then on the frame loop is expected to call PresentCurrentFrame while presentEnabled is
 * clear. Every way of ending a movie sets presentEnabled again, otherwise the game's own picture
 * would stay hidden.
 */
#include "engine/media/dsf_movie.hpp"

#include "engine/graphics/device_manager.hpp"
#include "engine/graphics/drawable_resource.hpp"
#include "engine/platform/frame_clock.hpp"
#include "engine/platform/movie_decoder.hpp"

#include <array>
#include <iostream>

namespace Karst::DirectX::Movie {
namespace {

constexpr double kGameFramesPerSecond = 30.0;
constexpr double kMillisecondsPerSecond = 1000.0;
// Times that differ by less than this are the same moment: the movie's length and the game's
// frame count are rounded differently, and a 10-frame movie must end after exactly 10 frames.
constexpr double kSameMoment = 0.0005;
constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;

} // namespace

// The initialisers rely on systemClock being declared before wallClock in the class, so that it
// already exists when its pointer is taken.
cDSFMovie::cDSFMovie(Timing timing_, Platform::Clock* wallClock_)
    : timing(timing_), systemClock(std::make_unique<Platform::SystemClock>()),
      wallClock(wallClock_ != nullptr ? wallClock_ : systemClock.get()) {}

cDSFMovie::~cDSFMovie() {
    Release();
}

bool cDSFMovie::Open(const std::string& path) {
    if (IsOpen()) {
        Release();
    }
    std::string error;
    decoder = Platform::MovieDecoder::Open(path, error);
    presentEnabled = true;
    if (!decoder) {
        std::cerr << "quillowby: the movie " << path << " cannot be played (" << error
                  << "); it is skipped\n";
        return false;
    }
    moviePath = path;
    shownPictureNumber = 0;
    return true;
}

void cDSFMovie::Play() {
    if (!IsOpen()) {
        // Clearing presentEnabled here would leave the screen frozen: no movie would ever end.
        return;
    }
    // Calling Play on a running movie keeps its start time and frame count, so it does not jump
    // back.
    if (!playing) {
        playing = true;
        playStartMilliseconds = wallClock->NowMilliseconds();
        gameFramesPlayed = 0;
    }
    if (presentEnabled) {
        presentEnabled = false;
        ShowBlackFrame();
    }
}

void cDSFMovie::Stop() {
    if (IsOpen()) {
        playing = false;
        gameFramesPlayed = 0;
        Rewind();
    }
    presentEnabled = true;
}

void cDSFMovie::Release() {
    playing = false;
    gameFramesPlayed = 0;
    presentEnabled = true;
    decoder.reset();
    moviePath.clear();
    picture = {};
    shownPictureNumber = 0;
    DropTexture();
}

// Game-frame timing gives 45 / 30 = 1.5 s after 45 presented frames; the wall clock gives the same
// for a start at 1000 ms and a reading of 2500 ms. The comparison keeps the unsigned subtraction
// from wrapping if the clock reads earlier than the start.
double cDSFMovie::Position() {
    if (!playing) {
        return 0.0;
    }
    if (timing == Timing::GameFrames) {
        return static_cast<double>(gameFramesPlayed) / kGameFramesPerSecond;
    }
    const std::uint64_t now = wallClock->NowMilliseconds();
    return now > playStartMilliseconds
               ? static_cast<double>(now - playStartMilliseconds) / kMillisecondsPerSecond
               : 0.0;
}

bool cDSFMovie::AtEnd() {
    if (!IsOpen()) {
        return false;
    }
    const double position = Position();
    if (const std::optional<double> duration = decoder->Duration()) {
        return position + kSameMoment >= *duration;
    }
    // A file that does not state its length ends when its last picture has had its time.
    decoder->AdvanceTo(position);
    // At 25 pictures a second, a last picture timed at 1.96 s stays until 1.96 + 0.04 = 2.0 s.
    return decoder->ReachedEnd() &&
           position + kSameMoment >= decoder->PictureTime() + 1.0 / decoder->FrameRate();
}

bool cDSFMovie::IsFinished() {
    if (!IsOpen() || !playing || !AtEnd()) {
        return false;
    }
    // Stop clears playing, so the next call returns false until Play runs again.
    Stop();
    return true;
}

void cDSFMovie::PresentCurrentFrame(Platform::RenderDevice& device) {
    if (IsOpen() && playing) {
        decoder->AdvanceTo(Position());
        UpdatePicture(device);
    }
    DrawPicture(device);
    device.Present();
    // Counting after the picture is presented gives the first call position 0; the tenth shows 9 /
    // 30 = 0.3 s and leaves the position at 10 / 30.
    if (playing) {
        ++gameFramesPlayed;
    }
}

void cDSFMovie::ShowBlackFrame() {
    Platform::RenderDevice* device = Manager::context.device;
    if (device == nullptr) {
        return;
    }
    device->Clear(kOpaqueBlack, 1.0f);
    device->Present();
}

// Needs an open decoder. If reopening fails too, decoder is null and the player counts as closed,
// though Stop still turns presenting back on.
void cDSFMovie::Rewind() {
    if (decoder->Rewind()) {
        return;
    }
    std::string error;
    decoder = Platform::MovieDecoder::Open(moviePath, error);
    // The number belonged to the old decoder and must not be matched against the new one's.
    shownPictureNumber = 0;
    if (!decoder) {
        std::cerr << "quillowby: the movie " << moviePath << " cannot be read again (" << error << ")\n";
    }
}

void cDSFMovie::UpdatePicture(Platform::RenderDevice& device) {
    // A texture belongs to the device that made it. DropTexture must run first because it destroys
    // through textureDevice and then clears it; resetting the number forces an upload even if the
    // picture is unchanged.
    if (&device != textureDevice) {
        DropTexture();
        textureDevice = &device;
        shownPictureNumber = 0;
    }
    if (!decoder->HasPicture() || decoder->PictureNumber() == shownPictureNumber) {
        return;
    }
    // After a failed conversion the number stays as it was, so the next frame tries again and the
    // earlier texture remains on screen.
    if (decoder->ConvertPicture(picture)) {
        shownPictureNumber = decoder->PictureNumber();
        UploadPicture(device);
    }
}

void cDSFMovie::UploadPicture(Platform::RenderDevice& device) {
    if (texture != Platform::kNoTexture && device.UpdateTexture(texture, picture)) {
        return;
    }
    // A device that cannot update in place gets a new texture.
    if (texture != Platform::kNoTexture) {
        device.DestroyTexture(texture);
    }
    texture = device.CreateTexture(picture);
}

void cDSFMovie::DrawPicture(Platform::RenderDevice& device) const {
    if (!device.BeginScene()) {
        return;
    }
    // These are copies, since the drawing below changes the device's own states in place; the game
    // gets them back after EndScene.
    const Platform::RenderStates savedStates = device.States();
    const Platform::Viewport savedViewport = device.GetViewport();
    const Platform::RenderTargetId savedTarget = device.GetRenderTarget();
    const Platform::DepthSurfaceId savedDepth = device.GetDepthSurface();
    const auto width = static_cast<float>(device.BackBufferWidth());
    const auto height = static_cast<float>(device.BackBufferHeight());
    device.SetRenderTarget(Platform::kBackBuffer);
    device.SetDepthSurface(Platform::kBackBufferDepth);
    device.SetViewport({0, 0, device.BackBufferWidth(), device.BackBufferHeight(), 0.0f, 1.0f});
    if (texture == Platform::kNoTexture || textureDevice != &device) {
        // No picture yet (or none that decodes): black, never the game behind it.
        device.Clear(kOpaqueBlack, 1.0f);
    } else {
        // The movie covers everything.
        Platform::SetPlainCopyStates(device.States());
        device.SetTexture(texture);
        // The corners run clockwise from the top left, on an 800 by 600 back buffer (0,0),
        // (800,0), (800,600), (0,600). The whole texture is stretched over them, whatever the
        // movie's proportions.
        device.DrawScreenQuad(std::array<Platform::ScreenVertex, 4>{
            Platform::ScreenVertex{0.0f, 0.0f, 0.0f, kOpaqueWhite, 0.0f, 0.0f},
            Platform::ScreenVertex{width, 0.0f, 0.0f, kOpaqueWhite, 1.0f, 0.0f},
            Platform::ScreenVertex{width, height, 0.0f, kOpaqueWhite, 1.0f, 1.0f},
            Platform::ScreenVertex{0.0f, height, 0.0f, kOpaqueWhite, 0.0f, 1.0f}});
        device.SetTexture(Platform::kNoTexture);
    }
    device.EndScene();
    device.States() = savedStates;
    device.SetViewport(savedViewport);
    device.SetRenderTarget(savedTarget);
    device.SetDepthSurface(savedDepth);
}

void cDSFMovie::DropTexture() {
    // A texture on a device that is gone (a test that dropped it first) must not be touched.
    if (texture != Platform::kNoTexture && Interface::IsGameDevice(textureDevice)) {
        textureDevice->DestroyTexture(texture);
    }
    // Cleared even when nothing was destroyed, so a repeated call finds no texture to destroy.
    texture = Platform::kNoTexture;
    textureDevice = nullptr;
}

} // namespace Karst::DirectX::Movie
