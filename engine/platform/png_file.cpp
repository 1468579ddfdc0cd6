#include "engine/platform/png_file.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <iostream>

namespace Karst::Platform {

bool SavePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        std::cerr << "quillowby: no picture to save in " << path << '\n';
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr) {
        std::cerr << "quillowby: cannot save " << path << ": " << SDL_GetError() << '\n';
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) {
        std::cerr << "quillowby: cannot save " << path << ": " << IMG_GetError() << '\n';
    }
    SDL_FreeSurface(surface);
    return saved;
}

bool LoadPng(const std::string& path, Image& image) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        std::cerr << "quillowby: cannot read " << path << ": " << IMG_GetError() << '\n';
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        std::cerr << "quillowby: cannot convert " << path << ": " << SDL_GetError() << '\n';
        return false;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
        std::copy_n(pixels + static_cast<std::ptrdiff_t>(row) * rgba->pitch, static_cast<std::size_t>(rgba->w) * 4,
                    image.rgba.begin() + static_cast<std::ptrdiff_t>(row) * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace Karst::Platform
