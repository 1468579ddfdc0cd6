#pragma once

#include "tools/baker/core/picture.hpp"

#include <cairo.h>

// Puts one of the game's texture painters on a movie card, so the movies show the same
// buildings, cages, logo and assistant as the game.
namespace Baker::Movies {

/// Paints the painter's picture of width × height at (x, y), its top left corner, shrunk or
/// grown by scale.
void PaintAt(cairo_t* context, const Painter& painter, double x, double y, double width, double height,
             double scale = 1.0);

} // namespace Baker::Movies
