/*
 * Lays a character's colours out as a square grid of flat swatches and tells each piece where its
 * colour lies in it. A swatch's place in the list fixes its cell, filled row by row from the top
 * left. The lookup and the PNG writer both derive the cell from that index with the same row
 * length, so a change to one must be made in the other, or pieces take the wrong colour.
 */
#include "tools/baker/models/palette.hpp"

#include "tools/baker/core/png_encoding.hpp"

#include <cairo.h>
#include <iostream>

namespace Baker::Models {
namespace {
constexpr int kSwatchesPerRow = 8;
constexpr int kSwatchPixels = 8;
constexpr int kPicturePixels = kSwatchesPerRow * kSwatchPixels;
// The grid is as many rows high as it is wide, so 8 by 8 gives 64 cells.
constexpr std::size_t kMostSwatches = kSwatchesPerRow * kSwatchesPerRow;
} // namespace

Palette::Palette(std::vector<Swatch> colours) : swatches(std::move(colours)) {
    if (swatches.size() > kMostSwatches) {
        std::cerr << "quillowby_baker: a palette holds " << kMostSwatches
                  << " colours; the rest are dropped\n";
        swatches.resize(kMostSwatches);
    }
}

glm::vec2 Palette::TexCoordOf(const std::string& name) const {
    std::size_t index = 0;
    bool found = false;
    // The first match wins, so a later swatch with the same name is never reached.
    for (std::size_t i = 0; i < swatches.size() && !found; ++i) {
        if (swatches[i].name == name) {
            index = i;
            found = true;
        }
    }
    if (!found) {
        std::cerr << "quillowby_baker: no colour named " << name
                  << " in the palette; the first one stands in\n";
    }
    const auto column = static_cast<float>(index % kSwatchesPerRow);
    const auto row = static_cast<float>(index / kSwatchesPerRow);
    // The half step aims at the cell's middle, away from neighbouring colours: index 10 is column
    // 2, row 1, giving (0.3125, 0.1875).
    return {(column + 0.5f) / kSwatchesPerRow, (row + 0.5f) / kSwatchesPerRow};
}

bool Palette::WritePng(const std::filesystem::path& file) const {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPicturePixels, kPicturePixels);
    cairo_t* cairo = cairo_create(surface);
    cairo_set_antialias(cairo, CAIRO_ANTIALIAS_NONE);
    // Cells past the last swatch are left transparent, as Cairo creates the surface.
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        const glm::vec3& colour = swatches[i].colour;
        cairo_set_source_rgb(cairo, colour.r, colour.g, colour.b);
        cairo_rectangle(cairo, static_cast<double>((i % kSwatchesPerRow) * kSwatchPixels),
                        static_cast<double>((i / kSwatchesPerRow) * kSwatchPixels), kSwatchPixels,
                        kSwatchPixels);
        cairo_fill(cairo);
    }
    cairo_destroy(cairo);
    // The result is kept so that the surface is freed whether or not saving worked.
    const bool saved = SavePng(surface, file);
    cairo_surface_destroy(surface);
    return saved;
}

} // namespace Baker::Models
