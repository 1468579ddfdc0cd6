/*
 * Draws small props in a cut-paper style from cairo paths, in two forms. Functions that return a
 * Painter hand back a closure, holding its colour by value where it takes one, that scales the
 * shape to the width and height it is later called with; the Paint functions draw at once from a
 * pose given as arguments. Within a drawing, order is depth: later pieces cover earlier ones, so
 * joins are hidden by what is painted next. Line width, cap and source colour are left changed on
 * the context.
 */
#include "tools/baker/core/painters/item_painters.hpp"

#include "tools/baker/core/shapes.hpp"

#include <cmath>
#include <numbers>

namespace Baker::Items {

namespace {

constexpr double kPi = std::numbers::pi;

// Draws tyre, spokes and hub from the back forward. turn counts whole turns, and as y points down
// a growing turn goes clockwise; six equal spokes make the wheel look the same after each sixth of
// a turn.
void Wheel(cairo_t* context, double cx, double cy, double radius, double turn) {
    // Even-odd filling turns the two circles into a ring: radius 50 gives a tyre from 39 to 50
    // with the middle left open for the spokes.
    cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
    CutCircle(context, cx, cy, radius, "tyre");
    CutCircle(context, cx, cy, radius * 0.78, "rim");
    FillPaper(context, Palette::kInk, {.edgeWidth = 1.5, .edgeDarkness = 0.0, .grain = 0.3});
    // The fill rule stays on the context, so it is put back before the hub and whatever the caller
    // fills next.
    cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
    SetColour(context, Palette::kSteel);
    // Wheels with a radius under 25 keep 1.5-pixel spokes, as 6% of the radius would be thinner.
    cairo_set_line_width(context, std::max(1.5, radius * 0.06));
    for (int spoke = 0; spoke < 6; ++spoke) {
        const double angle = turn * 2 * kPi + spoke * kPi / 3;
        cairo_move_to(context, cx, cy);
        cairo_line_to(context, cx + std::cos(angle) * radius * 0.78, cy + std::sin(angle) * radius * 0.78);
    }
    cairo_stroke(context);
    CutCircle(context, cx, cy, radius * 0.14, "hub");
    FillPaper(context, Palette::kLemon, {.edgeWidth = 1.2});
}

// Strokes one line twice, a dark wide one and then the coloured one: thickness 6 lies on a 9-pixel
// line and shows a 1.5-pixel rim on both sides.
void Tube(cairo_t* context, double x0, double y0, double x1, double y1, double thickness, Rgb colour) {
    cairo_move_to(context, x0, y0);
    cairo_line_to(context, x1, y1);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    SetColour(context, Darker(colour, 0.5));
    cairo_set_line_width(context, thickness + 3);
    // Keeps the path, so the second stroke follows the same line.
    cairo_stroke_preserve(context);
    SetColour(context, colour);
    cairo_set_line_width(context, thickness);
    cairo_stroke(context);
}

} // namespace

Painter CircleMaterial(Rgb colour) {
    return [colour](cairo_t* context, double width, double height) {
        // The shorter side decides, so the disc stays round in an oblong picture: 100 by 60 gives
        // radius 28, two pixels short of the edge. A side of 4 or less leaves no radius.
        const double radius = std::min(width, height) * 0.5 - 2;
        CutCircle(context, width * 0.5, height * 0.5, radius, "circle material", 0.01);
        FillPaper(context, colour, {.edgeWidth = 3});
        CutCircle(context, width * 0.4, height * 0.38, radius * 0.25, "circle shine");
        FillPaper(context, Lighter(colour, 0.5), {.edgeWidth = 0, .alpha = 0.8});
    };
}

Painter TriangleMaterial(Rgb colour) {
    return [colour](cairo_t* context, double width, double height) {
        Polygon(context, {{2, height - 2}, {width - 2, height - 2}, {width * 0.5, 2}});
        FillPaper(context, colour, {.edgeWidth = 3});
        Polygon(context, {{width * 0.3, height * 0.78}, {width * 0.5, height * 0.3}, {width * 0.42, height * 0.78}});
        FillPaper(context, Lighter(colour, 0.45), {.edgeWidth = 0, .alpha = 0.8});
    };
}

Painter StickMaterial(Rgb colour) {
    return [colour](cairo_t* context, double width, double height) {
        // The corner radius follows the width alone, so a longer stick keeps the same ends: 40
        // wide gives 12 at any length.
        RoundedRect(context, 2, 2, width - 4, height - 4, width * 0.3);
        FillPaper(context, colour, {.edgeWidth = 3});
        cairo_rectangle(context, width * 0.25, height * 0.06, width * 0.16, height * 0.88);
        FillPaper(context, Lighter(colour, 0.45), {.edgeWidth = 0, .alpha = 0.8});
    };
}

Painter Shard() {
    return [](cairo_t* context, double width, double height) {
        Polygon(context, {{2, 2}, {width - 2, 2}, {width * 0.55, height - 2}});
        FillPaper(context, Palette::kSteel, {.edgeWidth = 3});
        // The gleam starts a fixed 8 pixels down but ends at a share of the height, so it needs a
        // picture clearly taller than 10 pixels.
        Polygon(context, {{width * 0.2, 8}, {width * 0.4, 8}, {width * 0.52, height * 0.8}});
        FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 0, .alpha = 0.6});
    };
}

Painter AirHorn() {
    return [](cairo_t* context, double width, double height) {
        // Horn: a cone widening to the right.
        Polygon(context, {{width * 0.38, height * 0.44}, {width * 0.94, height * 0.14}, {width * 0.94, height * 0.86},
                          {width * 0.38, height * 0.56}});
        FillPaper(context, Palette::kLemon, {.edgeWidth = 3});
        // The mouth's ellipse spans 0.14 to 0.86 of the height, the same as the cone's open end,
        // so the two must be changed together.
        Ellipse(context, width * 0.94, height * 0.5, width * 0.05, height * 0.36);
        FillPaper(context, Darker(Palette::kLemon, 0.3), {.edgeWidth = 2});
        // The bulb reaches 0.41 of the width, past the cone's narrow end at 0.38, and is painted
        // last to cover the join.
        CutCircle(context, width * 0.22, height * 0.5, width * 0.19, "horn bulb");
        FillPaper(context, Palette::kStampRed, {.edgeWidth = 3});
    };
}

Painter JumpStool() {
    return [](cairo_t* context, double width, double height) {
        // Seat on top, a coiled spring below, a base plate.
        RoundedRect(context, width * 0.08, height * 0.06, width * 0.84, height * 0.2, 10);
        FillPaper(context, Palette::kRose, {.edgeWidth = 3});
        SetColour(context, Darker(Palette::kSteel, 0.3));
        cairo_set_line_width(context, width * 0.05);
        cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
        const double springTop = height * 0.26;
        const double springBottom = height * 0.82;
        constexpr int kCoils = 5;
        cairo_move_to(context, width * 0.3, springTop);
        for (int coil = 0; coil < kCoils; ++coil) {
            // Each bend sits in the middle of its fifth of the spring: in a picture 100 high they
            // fall at 31.6, 42.8, 54, 65.2 and 76.4, right and left in turn.
            const double y = springTop + (springBottom - springTop) * (coil + 0.5) / kCoils;
            cairo_line_to(context, coil % 2 == 0 ? width * 0.75 : width * 0.25, y);
        }
        cairo_line_to(context, width * 0.5, springBottom);
        cairo_stroke(context);
        // The plate's peak at 0.8 of the height covers the spring's end at 0.82, so it has to come
        // after the stroke.
        Polygon(context, {{width * 0.1, height - 4}, {width * 0.9, height - 4}, {width * 0.5, height * 0.8}});
        FillPaper(context, Palette::kPlum, {.edgeWidth = 3});
    };
}

Painter Pendulum() {
    return [](cairo_t* context, double width, double height) {
        // The ball's centre lies 40 world units below the anchor of a 51.9-unit picture.
        const double ballY = height * (40.0 / 51.86);
        // Taken from the width, so the ball clears the bottom edge only while 0.48 of the width is
        // at most about 0.23 of the height, the share left below its centre.
        const double radius = width * 0.48;
        SetColour(context, Darker(Palette::kPeach, 0.5));
        cairo_set_line_width(context, width * 0.06);
        cairo_move_to(context, width * 0.5, 2);
        cairo_line_to(context, width * 0.5, ballY - radius);
        cairo_stroke(context);
        CutCircle(context, width * 0.5, 6, width * 0.08, "pendulum anchor");
        FillPaper(context, Palette::kSteel, {.edgeWidth = 2});
        CutCircle(context, width * 0.5, ballY, radius, "pendulum ball");
        FillPaper(context, Palette::kPlum, {.edgeWidth = 3});
        CutCircle(context, width * 0.38, ballY - radius * 0.3, radius * 0.25, "pendulum shine");
        FillPaper(context, Lighter(Palette::kPlum, 0.5), {.edgeWidth = 0, .alpha = 0.8});
    };
}

Painter FlaskBody() {
    return [](cairo_t* context, double width, double height) {
        Polygon(context, {{2, height - 2}, {width - 2, height - 2}, {width * 0.5, 2}});
        FillPaper(context, Lighter(Palette::kSky, 0.35), {.edgeWidth = 3, .alpha = 0.95});
        // The liquid keeps about 0.07 of the width inside the slanting glass at both its top and
        // bottom rows; moving a corner means checking it against that slope.
        Polygon(context, {{width * 0.14, height * 0.86}, {width * 0.86, height * 0.86}, {width * 0.68, height * 0.5},
                          {width * 0.32, height * 0.5}});
        FillPaper(context, Palette::kMint, {.edgeWidth = 1.5});
    };
}

// Places everything from the wheel radius and two shared points, the pedal axle and the seat. A
// 200 by 150 picture gives radius 44, wheel centres at (48, 102) and (152, 102), the axle at (96,
// 102) and the seat at height 48. Wheels follow the frame, so they cover the tube ends.
void PaintBike(cairo_t* context, double width, double height, double turn) {
    const double radius = width * 0.22;
    const double wheelY = height - radius - 4;
    const double rearX = radius + 4;
    const double frontX = width - radius - 4;
    const Rgb frame = Palette::kRose;
    const double pedalX = width * 0.48;
    const double seatY = height * 0.32;
    Tube(context, rearX, wheelY, pedalX, wheelY, 6, frame);
    Tube(context, pedalX, wheelY, width * 0.4, seatY, 6, frame);
    Tube(context, rearX, wheelY, width * 0.4, seatY, 6, frame);
    Tube(context, width * 0.4, seatY + 6, width * 0.72, seatY + 4, 6, frame);
    Tube(context, pedalX, wheelY, width * 0.72, seatY + 4, 6, frame);
    Tube(context, width * 0.72, seatY - 10, frontX, wheelY, 6, frame);
    Wheel(context, rearX, wheelY, radius, turn);
    Wheel(context, frontX, wheelY, radius, turn);
    RoundedRect(context, width * 0.32, seatY - 8, width * 0.16, 10, 5);
    FillPaper(context, Palette::kInk, {.edgeWidth = 1, .edgeDarkness = 0});
    Tube(context, width * 0.68, seatY - 14, width * 0.8, seatY - 16, 5, Palette::kSteel);
    // Pedals go round with the wheels.
    const double angle = turn * 2 * kPi;
    // The crank uses the wheels' angle, so turn 0 and turn 1 give the same picture and a loop
    // closes without a jump.
    Tube(context, pedalX, wheelY, pedalX + std::cos(angle) * radius * 0.4, wheelY + std::sin(angle) * radius * 0.4, 4,
         Palette::kSteel);
}

// Everything is measured from the centre in radii. A whole fuse ends 1.87 radii above the centre
// and 0.9 to the right, so the picture needs that much room beyond the ball.
void PaintBomb(cairo_t* context, double cx, double cy, double radius, double fuseLeft) {
    CutCircle(context, cx, cy, radius, "bomb", 0.01);
    FillPaper(context, Darker(Palette::kPlum, 0.45), {.edgeWidth = 3});
    CutCircle(context, cx - radius * 0.35, cy - radius * 0.35, radius * 0.22, "bomb shine");
    FillPaper(context, Lighter(Palette::kPlum, 0.3), {.edgeWidth = 0, .alpha = 0.7});
    RoundedRect(context, cx - radius * 0.25, cy - radius * 1.15, radius * 0.5, radius * 0.3, 4);
    FillPaper(context, Palette::kSteel, {.edgeWidth = 2});
    if (fuseLeft > 0.0) {
        // Length drives both the reach and the rise: radius 50 with half the fuse left gives 22.5,
        // ending 22.5 right of and 18 above the cap.
        const double length = radius * 0.9 * fuseLeft;
        SetColour(context, Palette::kPeach);
        cairo_set_line_width(context, std::max(2.0, radius * 0.1));
        cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(context, cx, cy - radius * 1.15);
        cairo_curve_to(context, cx + length * 0.2, cy - radius * 1.15 - length * 0.6, cx + length * 0.7,
                       cy - radius * 1.15 - length * 0.5, cx + length, cy - radius * 1.15 - length * 0.8);
        cairo_stroke(context);
    }
}

// The drawing is not centred on cy: the body starts 0.45 of size above it, while the cord hangs to
// 1.1 below. The cord goes first so that the body covers its upper end.
void PaintNurseCallButton(cairo_t* context, double cx, double cy, double size, bool lit) {
    SetColour(context, Palette::kSteel);
    cairo_set_line_width(context, size * 0.06);
    cairo_move_to(context, cx, cy + size * 0.4);
    cairo_curve_to(context, cx + size * 0.1, cy + size * 0.8, cx - size * 0.3, cy + size * 0.9, cx - size * 0.2,
                   cy + size * 1.1);
    cairo_stroke(context);
    RoundedRect(context, cx - size * 0.3, cy - size * 0.45, size * 0.6, size * 0.9, size * 0.22);
    FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 2.5});
    CutCircle(context, cx, cy - size * 0.1, size * 0.2, "call button");
    FillPaper(context, lit ? Lighter(Palette::kStampRed, 0.25) : Palette::kStampRed, {.edgeWidth = 2});
    if (lit) {
        // The glow is wider than the button, 0.3 against 0.2 of size, and translucent, so it tints
        // the button and the casing around it.
        CutCircle(context, cx, cy - size * 0.1, size * 0.3, "call glow");
        SetColour(context, Palette::kLemon, 0.45);
        cairo_fill(context);
    }
}

void PaintFlask(cairo_t* context, double cx, double cy, double size, double level) {
    const double neckWidth = size * 0.28;
    // Needed twice, once as the glass and once as the clip, because filling uses up the path.
    auto outline = [&] {
        cairo_move_to(context, cx - neckWidth * 0.5, cy - size);
        cairo_line_to(context, cx - neckWidth * 0.5, cy - size * 0.35);
        cairo_line_to(context, cx - size * 0.7, cy + size * 0.8);
        cairo_line_to(context, cx + size * 0.7, cy + size * 0.8);
        cairo_line_to(context, cx + neckWidth * 0.5, cy - size * 0.35);
        cairo_line_to(context, cx + neckWidth * 0.5, cy - size);
        cairo_close_path(context);
    };
    outline();
    FillPaper(context, Lighter(Palette::kSky, 0.5), {.edgeWidth = 3, .alpha = 0.95});
    // A clip can only be narrowed, so the saved state is what lets the stopper be drawn outside
    // the glass again.
    cairo_save(context);
    outline();
    cairo_clip(context);
    // Level 0 is the flask's base and 1 lies 1.6 sizes higher, inside the neck: size 50 at level
    // 0.5 puts the surface at cy.
    const double surface = cy + size * 0.8 - level * size * 1.6;
    // Larger than the flask on purpose: even at level 1 it reaches below the base, and the clip
    // trims it to the slanting sides.
    cairo_rectangle(context, cx - size, surface, size * 2, size * 2);
    FillPaper(context, Palette::kMint, {.edgeWidth = 1.5});
    cairo_restore(context);
    RoundedRect(context, cx - neckWidth * 0.7, cy - size * 1.1, neckWidth * 1.4, size * 0.16, 3);
    FillPaper(context, Palette::kPeach, {.edgeWidth = 2});
}

} // namespace Baker::Items
