/*
 * Bakes three storyboards into movie files, one after another. For each, a theatre paints frame
 * after frame onto one reused canvas, PictureOf turns that canvas into plain RGBA, and the writer
 * takes the pictures in playing order. Finish has to come last and its result counts towards
 * success. A failure ends that movie with a message on stderr, while the remaining movies are
 * still tried.
 */
#include "tools/baker/movies/bake_movies.hpp"

#include "engine/platform/movie_writer.hpp"
#include "tools/baker/core/canvas.hpp"
#include "tools/baker/movies/kamishibai_theatre.hpp"
#include "tools/baker/movies/movie_storyboards.hpp"

#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>
#include <system_error>

namespace Baker::Movies {

namespace {

using Karst::Platform::MovieCodec;
using Karst::Platform::MovieFormat;
using Karst::Platform::MovieWriter;

// Near-lossless: quantiser 6 would make the movies a quarter of the size but soften the paper
// grain. A key picture every five seconds at 30 pictures a second.
constexpr int kQuantiser = 2;
constexpr int kKeyPictureInterval = 150;

/// The canvas as the writer takes it: straight RGBA bytes, Cairo's premultiplied colours undone.
Karst::Platform::Image PictureOf(const Canvas& canvas) {
    cairo_surface_t* surface = canvas.Surface();
    // Cairo may hold back drawing, so the flush must come before the pixel bytes are read
    // directly.
    cairo_surface_flush(surface);
    const unsigned char* rows = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    Karst::Platform::Image picture{canvas.Width(), canvas.Height(), {}};
    picture.rgba.reserve(static_cast<std::size_t>(picture.width) * picture.height * 4);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            std::uint32_t pixel = 0;
            // Rows are stepped by the stride, which may exceed width * 4. The memcpy reads the
            // pixel as one native 32-bit word, so the shifts below work whatever the byte order.
            std::memcpy(&pixel, rows + static_cast<std::ptrdiff_t>(y) * stride + x * 4, sizeof pixel);
            const std::uint32_t alpha = pixel >> 24;
            // Shifts 16, 8 and 0 pick red, green and blue out of ARGB32, giving RGBA order once
            // alpha is pushed last.
            for (const int shift : {16, 8, 0}) {
                const std::uint32_t channel = (pixel >> shift) & 0xFF;
                // Adding alpha / 2 rounds to nearest: channel 64 under alpha 128 gives (16320 +
                // 64) / 128 = 128. Alpha 0 would divide by zero, so it yields black.
                picture.rgba.push_back(
                    static_cast<std::uint8_t>(alpha == 0 ? 0 : (channel * 255 + alpha / 2) / alpha));
            }
            picture.rgba.push_back(static_cast<std::uint8_t>(alpha));
        }
    }
    return picture;
}

bool Report(const std::filesystem::path& file, const std::string& reason) {
    std::cerr << "quillowby_baker: " << file.string() << ": " << reason << '\n';
    return false;
}

bool BakeMovie(const Storyboard& storyboard, const std::filesystem::path& dataRoot) {
    const std::filesystem::path file = dataRoot / storyboard.file;
    std::error_code folderError;
    // The error_code overload keeps a file system failure from throwing here.
    std::filesystem::create_directories(file.parent_path(), folderError);
    const MovieFormat format{.width = KamishibaiTheatre::kPictureWidth,
                             .height = KamishibaiTheatre::kPictureHeight,
                             .codec = MovieCodec::Mpeg4,
                             .quantiser = kQuantiser,
                             .keyPictureInterval = kKeyPictureInterval};
    std::string error;
    auto writer = MovieWriter::Create(file, format, error);
    if (!writer) {
        return Report(file, error);
    }
    KamishibaiTheatre theatre(storyboard);
    Canvas canvas(format.width, format.height);
    for (int frame = 0; frame < theatre.FrameCount(); ++frame) {
        theatre.Paint(frame, canvas);
        if (!writer->AddPicture(PictureOf(canvas))) {
            return Report(file, writer->LastError());
        }
    }
    // Report returns false, so a failed Finish prints its reason and makes the whole expression
    // false.
    return writer->Finish() || Report(file, writer->LastError());
}

bool BakeMovies(const std::filesystem::path& dataRoot) {
    bool baked = true;
    for (const Storyboard& storyboard : {IntroStoryboard(), ClearStoryboard(), EndingStoryboard()}) {
        if (!BakeMovie(storyboard, dataRoot)) {
            std::cerr << "quillowby_baker: the movie " << storyboard.file << " was not baked\n";
            baked = false;
        }
    }
    return baked;
}

} // namespace
} // namespace Baker::Movies

namespace Baker {

Category MovieCategory() {
    return {"movies", Movies::BakeMovies};
}

} // namespace Baker
