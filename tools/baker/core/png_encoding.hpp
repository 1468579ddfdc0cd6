#pragma once

#include <cairo.h>
#include <filesystem>
#include <string>

// Every PNG the baker writes is encoded here. The game decodes its pictures at every start and
// every flip-book the first time it plays, so the files are made to be read fast: rows are
// stored unfiltered and compressed with greedy matching. On the baked pictures that decodes in
// less than half the time the library defaults take, in files no bigger.
namespace Baker {

/// The image surface (ARGB32 or RGB24) as PNG file bytes: RGB when every pixel is opaque, RGBA
/// with the colours no longer premultiplied otherwise. Empty when the surface is of another
/// kind or cannot be encoded. The bytes depend on nothing but the pixels.
std::string EncodePng(cairo_surface_t* surface);
/// Writes the surface as a PNG file, making its folder; false with the reason on stderr.
bool SavePng(cairo_surface_t* surface, const std::filesystem::path& file);

} // namespace Baker
