/*
 * Adds closed outlines to the context's current path without painting them, so a caller can gather
 * several before one fill. Star and Burst work out their corners and hand them to Polygon.
 * CutCircle and Burst take their irregularities from a Scatter seeded by name, so the same
 * arguments give the same outline.
 */
#include "tools/baker/core/shapes.hpp"

#include "tools/baker/core/scatter.hpp"

#include <cmath>
#include <numbers>

namespace Baker {

namespace {
constexpr double kTau = 2.0 * std::numbers::pi;
constexpr int kCutCircleSteps = 72;
} // namespace

void RoundedRect(cairo_t* context, double x, double y, double width, double height, double radius) {
    // A radius over half the shorter side would make the corners overlap: a 100 by 40 box asked
    // for 30 gets 20.
    const double r = std::min(radius, std::min(width, height) * 0.5);
    // Without a new sub-path, cairo_arc would draw a line from the previous shape's last point.
    cairo_new_sub_path(context);
    cairo_arc(context, x + width - r, y + r, r, -kTau / 4, 0);
    cairo_arc(context, x + width - r, y + height - r, r, 0, kTau / 4);
    cairo_arc(context, x + r, y + height - r, r, kTau / 4, kTau / 2);
    cairo_arc(context, x + r, y + r, r, kTau / 2, kTau * 3 / 4);
    cairo_close_path(context);
}

void Ellipse(cairo_t* context, double cx, double cy, double radiusX, double radiusY) {
    // A zero scale cannot be inverted and would put the context into an error state.
    if (radiusX <= 0.0 || radiusY <= 0.0) {
        return;
    }
    cairo_save(context);
    cairo_translate(context, cx, cy);
    cairo_scale(context, radiusX, radiusY);
    cairo_new_sub_path(context);
    cairo_arc(context, 0, 0, 1, 0, kTau);
    cairo_close_path(context);
    // The path keeps its stretched shape, while a later stroke gets an even width because the
    // scale is gone.
    cairo_restore(context);
}

void CutCircle(cairo_t* context, double cx, double cy, double radius, std::string_view seed, double waver) {
    Scatter scatter(seed);
    const double phaseA = scatter.Between(0, kTau);
    const double phaseB = scatter.Between(0, kTau);
    cairo_new_sub_path(context);
    for (int step = 0; step < kCutCircleSteps; ++step) {
        const double angle = kTau * step / kCutCircleSteps;
        // The weights add up to 1, so the radius strays by at most waver: 48 at 0.01 stays within
        // 47.52 and 48.48. Whole-number frequencies make the end meet the start.
        const double wobble = 1.0 + waver * (std::sin(3 * angle + phaseA) * 0.6 + std::sin(7 * angle + phaseB) * 0.4);
        const double x = cx + std::cos(angle) * radius * wobble;
        const double y = cy + std::sin(angle) * radius * wobble;
        if (step == 0) {
            cairo_move_to(context, x, y);
        } else {
            cairo_line_to(context, x, y);
        }
    }
    cairo_close_path(context);
}

void Polygon(cairo_t* context, const std::vector<Point>& points) {
    if (points.empty()) {
        return;
    }
    cairo_new_sub_path(context);
    cairo_move_to(context, points.front().first, points.front().second);
    for (std::size_t i = 1; i < points.size(); ++i) {
        cairo_line_to(context, points[i].first, points[i].second);
    }
    cairo_close_path(context);
}

void Star(cairo_t* context, double cx, double cy, double outerRadius, double innerRadius, int points, double turn) {
    std::vector<Point> corners;
    for (int i = 0; i < points * 2; ++i) {
        const double radius = i % 2 == 0 ? outerRadius : innerRadius;
        // Five points give ten corners 36 degrees apart, outer and inner in turn; the quarter turn
        // back puts the first tip on top.
        const double angle = turn - kTau / 4 + kTau * i / (points * 2);
        corners.emplace_back(cx + std::cos(angle) * radius, cy + std::sin(angle) * radius);
    }
    Polygon(context, corners);
}

void Burst(cairo_t* context, double cx, double cy, double outerRadius, double innerRadius, int rays,
           std::string_view seed) {
    Scatter scatter(seed);
    std::vector<Point> corners;
    for (int i = 0; i < rays * 2; ++i) {
        const double reach = i % 2 == 0 ? outerRadius * scatter.Between(0.75, 1.0) : innerRadius;
        // Each corner shifts by at most a fifth of a step, so neighbours stay at least 0.6 of a
        // step apart and keep their order.
        const double angle = kTau * (i + scatter.Between(-0.2, 0.2)) / (rays * 2);
        corners.emplace_back(cx + std::cos(angle) * reach, cy + std::sin(angle) * reach);
    }
    Polygon(context, corners);
}

} // namespace Baker
