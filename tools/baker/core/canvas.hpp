#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>

// A picture being painted by the baker: a Cairo image surface with its drawing context, saved as
// PNG bytes that depend on nothing but the painting (no time stamps, no host names).
namespace Baker {

class Canvas final {
public:
    /// A fully transparent picture of width × height pixels.
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    /// The drawing context; its user space is the picture's pixels, y down.
    cairo_t* Context() const { return context; }
    /// The painted surface, for composing pictures (the contact sheet).
    cairo_surface_t* Surface() const { return surface; }
    int Width() const { return width; }
    int Height() const { return height; }

    /// The picture as PNG file bytes; empty when it cannot be encoded.
    std::string PngBytes() const;
    /// Writes the PNG file, creating its folder; false with the reason on stderr.
    bool Save(const std::filesystem::path& file) const;

private:
    int width;
    int height;
    cairo_surface_t* surface;
    cairo_t* context;
};

} // namespace Baker
