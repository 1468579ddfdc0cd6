#include "engine/platform/png_file.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iostream>

namespace Karst::Platform {

namespace {

constexpr std::array<unsigned char, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The signature, the first chunk's length and type, then the picture's width and height.
constexpr std::size_t kIhdrTypeAt = 12;
constexpr std::size_t kWidthAt = 16;
constexpr std::size_t kHeightAt = 20;
constexpr std::size_t kHeaderBytes = 24;

std::uint32_t BigEndianAt(const std::array<unsigned char, kHeaderBytes>& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
}

/// False, with a message, when the file is a PNG whose header claims a picture too large to
/// decode; other files are left to the decoder.
bool PngHeaderFits(const std::string& path) {
    std::array<unsigned char, kHeaderBytes> header{};
    std::ifstream stream(path, std::ios::binary);
    if (!stream.read(reinterpret_cast<char*>(header.data()), kHeaderBytes) ||
        !std::equal(kPngSignature.begin(), kPngSignature.end(), header.begin()) ||
        std::memcmp(header.data() + kIhdrTypeAt, "IHDR", 4) != 0) {
        return true;
    }
    const std::uint32_t width = BigEndianAt(header, kWidthAt);
    const std::uint32_t height = BigEndianAt(header, kHeightAt);
    if (width <= kMaxPictureSide && height <= kMaxPictureSide) {
        return true;
    }
    std::cerr << "quillowby: cannot read " << path << ": its header claims " << width << " x " << height
              << " pixels, more than " << kMaxPictureSide << " on a side\n";
    return false;
}

} // namespace

bool SavePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        std::cerr << "quillowby: no picture to save in " << path << '\n';
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_ABGR8888);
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
    if (!PngHeaderFits(path)) {
        return false;
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        std::cerr << "quillowby: cannot read " << path << ": " << IMG_GetError() << '\n';
        return false;
    }
    // Pixel conversion cannot read a palette; a palette picture is made true-colour first.
    if (SDL_ISPIXELFORMAT_INDEXED(loaded->format->format)) {
        SDL_Surface* trueColour = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(loaded);
        loaded = trueColour;
        if (loaded == nullptr) {
            std::cerr << "quillowby: cannot convert " << path << ": " << SDL_GetError() << '\n';
            return false;
        }
    }
    image.width = loaded->w;
    image.height = loaded->h;
    image.rgba.resize(static_cast<std::size_t>(loaded->w) * loaded->h * 4);
    // Converted straight into the image: a converted copy of a full-screen picture would cost
    // another three megabytes to allocate, clear and copy, which the start of play feels.
    const bool converted =
        SDL_LockSurface(loaded) == 0 &&
        SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                          SDL_PIXELFORMAT_ABGR8888, image.rgba.data(), loaded->w * 4) == 0;
    if (!converted) {
        std::cerr << "quillowby: cannot convert " << path << ": " << SDL_GetError() << '\n';
    }
    SDL_UnlockSurface(loaded);
    SDL_FreeSurface(loaded);
    return converted;
}

} // namespace Karst::Platform
