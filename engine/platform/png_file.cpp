#include "engine/platform/png_file.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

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

/// Why the file is not decoded: it is no PNG (too short, or without the signature and header
/// chunk), or its header claims a picture too large to decode; nothing when it may be decoded.
/// Only PNGs are decoded, since only their header is checked here: another format's header (a
/// BMP's, say) can claim gigabytes just as well.
std::optional<std::string> UndecodableBecause(const std::string& path) {
    std::array<unsigned char, kHeaderBytes> header{};
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return "it cannot be opened";
    }
    if (!stream.read(reinterpret_cast<char*>(header.data()), kHeaderBytes) ||
        !std::equal(kPngSignature.begin(), kPngSignature.end(), header.begin()) ||
        std::memcmp(header.data() + kIhdrTypeAt, "IHDR", 4) != 0) {
        return "it is not a PNG picture";
    }
    const std::uint32_t width = BigEndianAt(header, kWidthAt);
    const std::uint32_t height = BigEndianAt(header, kHeightAt);
    if (width <= kMaxPictureSide && height <= kMaxPictureSide) {
        return std::nullopt;
    }
    return "its header claims " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels, more than " + std::to_string(kMaxPictureSide) + " on a side";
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
    if (const std::optional<std::string> problem = UndecodableBecause(path)) {
        std::cerr << "quillowby: cannot read " << path << ": " << *problem << '\n';
        return false;
    }
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    SDL_Surface* loaded = file != nullptr ? IMG_LoadPNG_RW(file) : nullptr;
    if (file != nullptr) {
        SDL_RWclose(file);
    }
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
        std::copy_n(pixels + static_cast<std::ptrdiff_t>(row) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4,
                    image.rgba.begin() + static_cast<std::ptrdiff_t>(row) * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace Karst::Platform
