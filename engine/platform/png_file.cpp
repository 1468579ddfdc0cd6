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

/// Whether every chunk after the signature lies inside the file, up to the closing one. The
/// decoder trusts the lengths: one that runs past the end keeps it reading for a long time.
bool ChunksFitInFile(std::ifstream& stream) {
    stream.clear();
    stream.seekg(0, std::ios::end);
    const auto size = static_cast<std::uint64_t>(stream.tellg());
    constexpr std::uint64_t kChunkFrame = 12; // length, type and check sum around the data
    std::uint64_t at = kPngSignature.size();
    while (at + kChunkFrame <= size) {
        std::array<unsigned char, kHeaderBytes> chunk{};
        stream.seekg(static_cast<std::streamoff>(at));
        if (!stream.read(reinterpret_cast<char*>(chunk.data()), 8)) {
            return false;
        }
        at += kChunkFrame + BigEndianAt(chunk, 0);
        if (at > size) {
            return false;
        }
        if (std::memcmp(chunk.data() + 4, "IEND", 4) == 0) {
            return true;
        }
    }
    return false;
}

/// Why the file is not decoded: it is no PNG (too short, or without the signature and header
/// chunk), its header claims a picture too large to decode, or it is cut short; nothing when it
/// may be decoded.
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
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        return "its header claims " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels, more than " + std::to_string(kMaxPictureSide) + " on a side";
    }
    if (!ChunksFitInFile(stream)) {
        return "it is cut short: a part of it runs past the end of the file";
    }
    return std::nullopt;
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
