/*
 * Lets a painter work at its full size from the origin, with the position left unscaled because
 * the move precedes the scaling.
 */
#include "tools/baker/movies/placement.hpp"

namespace Baker::Movies {

void PaintAt(cairo_t* context, const Painter& painter, double x, double y, double width, double height,
             double scale) {
    cairo_save(context);
    cairo_translate(context, x, y);
    cairo_scale(context, scale, scale);
    painter(context, width, height);
    cairo_restore(context);
}

} // namespace Baker::Movies
