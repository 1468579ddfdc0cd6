#pragma once

#include "tools/baker/core/paper.hpp"

#include <cairo.h>

// The patient's room as the movie cards show it: the walls and floor, the window on the wall,
// the chart pinned beside it and the bedside table, all laid out for one card.
namespace Baker::Movies::WardRoom {

/// The window's pane area on a card, top left and size.
inline constexpr double kWindowX = 318.0;
inline constexpr double kWindowY = 46.0;
inline constexpr double kWindowWidth = 150.0;
inline constexpr double kWindowHeight = 112.0;
/// Where the bed stands.
inline constexpr double kBedX = 236.0;
inline constexpr double kFloorY = 318.0;

/// The wall, its wainscot and the floor over the whole card.
void PaintWalls(cairo_t* context, double width, double height, Rgb wall);
/// The wall with the window's panes cut out, for a view painted before it.
void PaintWallAroundWindow(cairo_t* context, double width, double height, Rgb wall);
/// The window's frame over the view.
void PaintWindow(cairo_t* context);
/// The patient's chart pinned on the wall left of the bed.
void PaintChart(cairo_t* context);
/// The small table right of the bed that the monitor or the flowers stand on; returns its top.
double PaintBedsideTable(cairo_t* context);

} // namespace Baker::Movies::WardRoom
