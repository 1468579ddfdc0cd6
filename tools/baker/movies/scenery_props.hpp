#pragma once

#include "tools/baker/core/paper.hpp"

#include <cairo.h>

#include <string_view>

// The sky and the land around the hospital of the movies, cut from paper: sky washes, the sun,
// the moon, stars, clouds, rolling hills, a window on the ward wall, flowers and speech bubbles.
namespace Baker::Movies {

/// Fills the whole context with a sky fading from top (above) to horizon (below), with grain.
void PaintSky(cairo_t* context, double width, double height, Rgb top, Rgb horizon);
/// A soft pool of light of the colour, strongest (alpha) at its centre and gone at radius.
void PaintGlow(cairo_t* context, double centreX, double centreY, double radius, Rgb colour, double alpha);
/// A paper sun with rays, turned by turn radians.
void PaintSun(cairo_t* context, double centreX, double centreY, double radius, double turn);
/// A crescent moon.
void PaintMoon(cairo_t* context, double centreX, double centreY, double radius);
/// A small five-pointed paper star, as bright as alpha.
void PaintStar(cairo_t* context, double centreX, double centreY, double radius, double alpha = 1.0);
/// A puffy cloud about 120 × 50 pixels at scale 1; seed varies its puffs.
void PaintCloud(cairo_t* context, double centreX, double centreY, double scale, Rgb colour, std::string_view seed);
/// A band of rolling hills from top (its highest crests) to the bottom of the context.
void PaintHills(cairo_t* context, double width, double height, double top, Rgb colour, std::string_view seed);
/// The ward wall's window frame with the given top left and size; what it shows is painted
/// before it.
void PaintWindowFrame(cairo_t* context, double x, double y, double width, double height);
/// A paper speech bubble at (x, y) of width × height with the words centred in it, its tail
/// pointing down to (tipX, tipY).
void PaintSpeechBubble(cairo_t* context, double x, double y, double width, double height, double tipX, double tipY,
                       std::string_view words);
/// A flower on its stem standing on (x, groundY), about 60 pixels tall at scale 1, its petals
/// opened by bloom (0 a bud, 1 open).
void PaintFlower(cairo_t* context, double x, double groundY, double scale, double bloom, Rgb petals);

} // namespace Baker::Movies
