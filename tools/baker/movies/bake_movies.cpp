#include "tools/baker/movies/bake_movies.hpp"

#include "tools/baker/core/canvas.hpp"
#include "tools/baker/movies/avi_encoder.hpp"
#include "tools/baker/movies/kamishibai_theatre.hpp"
#include "tools/baker/movies/movie_storyboards.hpp"

#include <iostream>

namespace Baker::Movies {

namespace {

bool BakeMovie(const Storyboard& storyboard, const std::filesystem::path& dataRoot) {
    const MovieFormat format{.width = KamishibaiTheatre::kPictureWidth, .height = KamishibaiTheatre::kPictureHeight};
    auto encoder = AviEncoder::Create(dataRoot / storyboard.file, format);
    if (!encoder) {
        return false;
    }
    KamishibaiTheatre theatre(storyboard);
    Canvas picture(format.width, format.height);
    for (int frame = 0; frame < theatre.FrameCount(); ++frame) {
        theatre.Paint(frame, picture);
        if (!encoder->AddFrame(picture.Surface())) {
            return false;
        }
    }
    return encoder->Finish();
}

} // namespace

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

} // namespace Baker::Movies
