#include "tools/baker/core/png_encoding.hpp"

#include "tools/baker/core/output_file.hpp"

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <png.h>
#include <vector>

namespace Baker {
namespace {

/// Greedy matching: of zlib's levels, the one whose output inflates fastest on these pictures;
/// with the rows unfiltered its files are still smaller than the library defaults' were.
constexpr int kCompressionLevel = 3;
constexpr std::uint32_t kOpaque = 0xFFu;

/// A pixel of an ARGB32 or RGB24 surface: one native-endian word, alpha in the top byte.
std::uint32_t PixelAt(const unsigned char* row, int x) {
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, row + static_cast<std::size_t>(x) * 4, sizeof pixel);
    return pixel;
}

std::uint32_t AlphaOf(std::uint32_t pixel, bool hasAlpha) {
    return hasAlpha ? pixel >> 24 : kOpaque;
}

bool EveryPixelOpaque(const unsigned char* data, int width, int height, int stride) {
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            if (AlphaOf(PixelAt(row, x), true) != kOpaque) {
                return false;
            }
        }
    }
    return true;
}

/// A colour channel premultiplied by alpha, back to its own value, rounded to the nearest.
png_byte Unpremultiplied(std::uint32_t channel, std::uint32_t alpha) {
    return static_cast<png_byte>((channel * kOpaque + alpha / 2) / alpha);
}

/// The surface's rows as the PNG stores them: R, G, B and, with alpha, A per pixel.
std::vector<png_byte> PngRows(const unsigned char* data, int width, int height, int stride, bool hasAlpha,
                              bool writeAlpha) {
    const std::size_t channels = writeAlpha ? 4 : 3;
    std::vector<png_byte> rows;
    rows.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = PixelAt(row, x);
            const std::uint32_t alpha = AlphaOf(pixel, hasAlpha);
            const std::uint32_t channel[3] = {(pixel >> 16) & 0xFFu, (pixel >> 8) & 0xFFu, pixel & 0xFFu};
            for (const std::uint32_t value : channel) {
                rows.push_back(alpha == 0 ? 0 : Unpremultiplied(value, alpha));
            }
            if (writeAlpha) {
                rows.push_back(static_cast<png_byte>(alpha));
            }
        }
    }
    return rows;
}

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void FlushNothing(png_structp) {}

/// Writes the prepared rows into out. Kept free of objects with destructors: libpng reports a
/// failure by jumping back to the setjmp here.
bool WritePng(const std::vector<png_byte>& rows, std::uint32_t width, std::uint32_t height, bool withAlpha,
              std::string& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, AppendBytes, FlushNothing);
    png_set_IHDR(png, info, width, height, 8, withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, kCompressionLevel);
    png_write_info(png, info);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * (withAlpha ? 4 : 3);
    for (std::uint32_t y = 0; y < height; ++y) {
        png_write_row(png, rows.data() + y * rowBytes);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::string EncodePng(cairo_surface_t* surface) {
    if (surface == nullptr || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        return {};
    }
    cairo_surface_flush(surface);
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) {
        return {};
    }
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    if (data == nullptr || width <= 0 || height <= 0) {
        return {};
    }
    const bool hasAlpha = format == CAIRO_FORMAT_ARGB32;
    const bool writeAlpha = hasAlpha && !EveryPixelOpaque(data, width, height, stride);
    std::string bytes;
    if (!WritePng(PngRows(data, width, height, stride, hasAlpha, writeAlpha),
                  static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), writeAlpha, bytes)) {
        return {};
    }
    return bytes;
}

bool SavePng(cairo_surface_t* surface, const std::filesystem::path& file) {
    const std::string bytes = EncodePng(surface);
    if (bytes.empty()) {
        std::cerr << "quillowby_baker: cannot encode " << file.string() << '\n';
        return false;
    }
    return WriteOutputFile(file, bytes);
}

} // namespace Baker
