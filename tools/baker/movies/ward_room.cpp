/*
 * Lays out the patient's room in fixed card coordinates, with wall, wainscot and floor sharing
 * kFloorY as their base line. A card uses either the closed wall or the one with an opening; for
 * the latter the view is painted first, then the wall, then the window frame.
 */
#include "tools/baker/movies/ward_room.hpp"

#include "tools/baker/core/painters/title_painters.hpp"
#include "tools/baker/core/shapes.hpp"
#include "tools/baker/movies/placement.hpp"
#include "tools/baker/movies/scenery_props.hpp"

namespace Baker::Movies::WardRoom {

namespace {

constexpr double kWainscotY = 220.0;
constexpr double kTableX = 392.0;
constexpr double kTableTop = 240.0;
constexpr Rgb kFloor{0.66, 0.44, 0.42};

void WallPath(cairo_t* context, double width) {
    cairo_rectangle(context, 0, 0, width, kFloorY);
}

void PaintWainscotAndFloor(cairo_t* context, double width, double height, Rgb wall) {
    cairo_rectangle(context, 0, kWainscotY, width, kFloorY - kWainscotY);
    FillPaper(context, Darker(wall, 0.12), {.edgeWidth = 1.5});
    cairo_rectangle(context, 0, kFloorY, width, height - kFloorY);
    FillPaper(context, kFloor, {.edgeWidth = 2, .grain = 0.5});
}

} // namespace

void PaintWalls(cairo_t* context, double width, double height, Rgb wall) {
    WallPath(context, width);
    FillPaper(context, wall, {.edgeWidth = 0, .grain = 0.5});
    PaintWainscotAndFloor(context, width, height, wall);
}

void PaintWallAroundWindow(cairo_t* context, double width, double height, Rgb wall) {
    // Inside the panes the two rectangles overlap, which even-odd counts as outside, leaving a
    // hole there. The winding rule would fill it.
    cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
    WallPath(context, width);
    cairo_rectangle(context, kWindowX, kWindowY, kWindowWidth, kWindowHeight);
    FillPaper(context, wall, {.edgeWidth = 0, .grain = 0.5});
    // The fill rule stays set on the context, so cairo's default is put back before the next
    // shapes.
    cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
    // The wainscot starts at y 220, below the opening's lower edge at 158, so it never covers the
    // view.
    PaintWainscotAndFloor(context, width, height, wall);
}

void PaintWindow(cairo_t* context) { PaintWindowFrame(context, kWindowX, kWindowY, kWindowWidth, kWindowHeight); }

void PaintChart(cairo_t* context) {
    constexpr double kChartScale = 0.24;
    PaintAt(context, Title::Chart(), 34, 52, 480, 440, kChartScale);
}

double PaintBedsideTable(cairo_t* context) {
    for (const double x : {kTableX + 8, kTableX + 80}) {
        cairo_rectangle(context, x, kTableTop, 8, kFloorY - kTableTop);
        FillPaper(context, Darker(Palette::kPeach, 0.45), {.edgeWidth = 1.5});
    }
    // Painted after the legs to cover their upper ends.
    RoundedRect(context, kTableX, kTableTop - 8, 96, 12, 4);
    FillPaper(context, Darker(Palette::kPeach, 0.3), {.edgeWidth = 1.8, .shadowOffset = 3});
    // This is the slab's upper edge, y 232, where objects stand, not kTableTop.
    return kTableTop - 8;
}

} // namespace Baker::Movies::WardRoom
