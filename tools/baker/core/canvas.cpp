/*
 * Owns a Cairo surface and its context for one picture, and encodes the surface in memory before
 * anything is written to disk.
 */
#include "tools/baker/core/canvas.hpp"

#include "tools/baker/core/output_file.hpp"

#include <iostream>

namespace Baker {

namespace {

// Cairo hands over the PNG in pieces, so each one is appended to the string behind closure.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

// The context is made from the surface, so surface must stay declared before context.
Canvas::Canvas(int pictureWidth, int pictureHeight)
    : width(pictureWidth), height(pictureHeight),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pictureWidth, pictureHeight)),
      context(cairo_create(surface)) {}

Canvas::~Canvas() {
    cairo_destroy(context);
    cairo_surface_destroy(surface);
}

std::string Canvas::PngBytes() const {
    cairo_surface_flush(surface);
    std::string bytes;
    if (cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes) != CAIRO_STATUS_SUCCESS) {
        // Drops a partly written picture; Save takes empty bytes as failure.
        return {};
    }
    return bytes;
}

bool Canvas::Save(const std::filesystem::path& file) const {
    const std::string bytes = PngBytes();
    if (bytes.empty()) {
        std::cerr << "quillowby_baker: cannot encode " << file.string() << '\n';
        return false;
    }
    return WriteOutputFile(file, bytes);
}

} // namespace Baker
