#pragma once

#include <cairo.h>

#include <string_view>
#include <utility>
#include <vector>

// Outlines the painters cut their paper shapes from. Each adds a closed sub-path to the current
// path; the paper look is applied afterwards (FillPaper).
namespace Baker {

/// A point in picture pixels.
using Point = std::pair<double, double>;

/// A rectangle with rounded corners.
void RoundedRect(cairo_t* context, double x, double y, double width, double height, double radius);
/// An ellipse centred on (cx, cy).
void Ellipse(cairo_t* context, double cx, double cy, double radiusX, double radiusY);
/// A circle cut by hand: its radius wavers a little, the same way on every bake for one seed.
void CutCircle(cairo_t* context, double cx, double cy, double radius, std::string_view seed, double waver = 0.02);
/// A closed polygon through the points.
void Polygon(cairo_t* context, const std::vector<Point>& points);
/// A star of the given number of points, the first pointing up.
void Star(cairo_t* context, double cx, double cy, double outerRadius, double innerRadius, int points,
          double turn = 0.0);
/// A burst of sharp rays, like a cut-paper "pow".
void Burst(cairo_t* context, double cx, double cy, double outerRadius, double innerRadius, int rays,
           std::string_view seed);

} // namespace Baker
