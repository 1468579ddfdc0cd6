/*
 * Ties a Cairo surface and its drawing context to one object's lifetime, and encodes the surface
 * as PNG.
 */
#include "tools/baker/core/canvas.hpp"

#include "tools/baker/core/png_encoding.hpp"

namespace Baker {

// Members initialise in declaration order, so surface must stay declared before context, which is
// created from it.
Canvas::Canvas(int pictureWidth, int pictureHeight)
    : width(pictureWidth), height(pictureHeight),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pictureWidth, pictureHeight)),
      context(cairo_create(surface)) {}

Canvas::~Canvas() {
    cairo_destroy(context);
    cairo_surface_destroy(surface);
}

std::string Canvas::PngBytes() const {
    return EncodePng(surface);
}

bool Canvas::Save(const std::filesystem::path& file) const {
    return SavePng(surface, file);
}

} // namespace Baker
