/*
 * Paints the outdoor and window scenery straight into the caller's coordinates, keeping nothing
 * between calls. Most pieces are a path handed to the paper fill, and shapes made of several parts
 * are gathered into one path so that they read as a single cutout. Irregular shapes take their
 * numbers from a seed, so the same seed and measures give the same shape in each frame.
 */
#include "tools/baker/movies/scenery_props.hpp"

#include "tools/baker/core/lettering.hpp"
#include "tools/baker/core/scatter.hpp"
#include "tools/baker/core/shapes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Baker::Movies {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr Rgb kLeaf{0.45, 0.70, 0.50};
constexpr Rgb kWindowWood{0.93, 0.88, 0.80};
} // namespace

// Lays a vertical wash from the top colour to the horizon colour and then grain over it.
void PaintSky(cairo_t* context, double width, double height, Rgb top, Rgb horizon) {
    cairo_pattern_t* wash = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(wash, 0.0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(wash, 1.0, horizon.r, horizon.g, horizon.b);
    cairo_rectangle(context, 0, 0, width, height);
    cairo_set_source(context, wash);
    cairo_fill(context);
    cairo_pattern_destroy(wash);
    cairo_save(context);
    // The grain call is given no area, so this clip is what keeps it to the sky; the restore lifts
    // the clip again for later painting.
    cairo_rectangle(context, 0, 0, width, height);
    cairo_clip(context);
    PaintGrain(context, 0.45);
    cairo_restore(context);
}

void PaintGlow(cairo_t* context, double centreX, double centreY, double radius, Rgb colour, double alpha) {
    // Full strength fills the inner twentieth of the radius, then fades to nothing at the rim.
    // Beyond the rim the last stop carries on, so painting the whole surface below adds nothing
    // there.
    cairo_pattern_t* glow = cairo_pattern_create_radial(centreX, centreY, radius * 0.05, centreX, centreY, radius);
    cairo_pattern_add_color_stop_rgba(glow, 0, colour.r, colour.g, colour.b, alpha);
    cairo_pattern_add_color_stop_rgba(glow, 1, colour.r, colour.g, colour.b, 0.0);
    cairo_set_source(context, glow);
    cairo_paint(context);
    cairo_pattern_destroy(glow);
}

// The rays are a twelve-pointed star whose inner corners, at 1.1 times the radius, stay outside
// the disc laid over them. A radius of 34 puts the tips at about 53.
void PaintSun(cairo_t* context, double centreX, double centreY, double radius, double turn) {
    Star(context, centreX, centreY, radius * 1.55, radius * 1.1, 12, turn);
    FillPaper(context, Palette::kPeach, {.edgeWidth = 1.5, .alpha = 0.9});
    CutCircle(context, centreX, centreY, radius, "sun");
    FillPaper(context, Palette::kLemon, {.edgeWidth = 2, .shadowOffset = 3});
}

void PaintMoon(cairo_t* context, double centreX, double centreY, double radius) {
    cairo_new_sub_path(context);
    // Runs around the left side from lower right to upper right. The second arc comes back through
    // the left on a smaller circle set to the right, which leaves a crescent with its horns
    // pointing right.
    cairo_arc(context, centreX, centreY, radius, kPi * 0.35, kPi * 1.65);
    cairo_arc_negative(context, centreX + radius * 0.45, centreY - radius * 0.1, radius * 0.82, kPi * 1.55, kPi * 0.45);
    cairo_close_path(context);
    FillPaper(context, Lighter(Palette::kLemon, 0.4), {.edgeWidth = 1.5});
}

void PaintStar(cairo_t* context, double centreX, double centreY, double radius, double alpha) {
    Star(context, centreX, centreY, radius, radius * 0.45, 5);
    FillPaper(context, Lighter(Palette::kLemon, 0.3), {.edgeWidth = 1.0, .grain = 0.0, .alpha = alpha});
}

// Joins four puffs and a flat base around the given centre. The caller must keep the seed the same
// across frames or a drifting cloud would change shape.
void PaintCloud(cairo_t* context, double centreX, double centreY, double scale, Rgb colour, std::string_view seed) {
    Scatter scatter(seed);
    cairo_save(context);
    cairo_translate(context, centreX, centreY);
    cairo_scale(context, scale, scale);
    for (int puff = 0; puff < 4; ++puff) {
        const double x = -42 + puff * 28 + scatter.Between(-4, 4);
        // The two middle puffs are larger, 24 to 30 against 15 to 19, which gives the cloud its
        // hump. Their centres stand about 28 apart, so neighbours overlap.
        const double radius = puff == 1 || puff == 2 ? scatter.Between(24, 30) : scatter.Between(15, 19);
        Ellipse(context, x, 8 - radius * 0.7, radius, radius * 0.85);
    }
    RoundedRect(context, -60, -2, 120, 24, 12);
    // One outline around the union of the puffs: a wide edge first, the paper laid over it.
    SetColour(context, Darker(colour, 0.55));
    // Half of the 3.2 width falls outside the shape and stays visible. The inner half, and the
    // lines where puffs cross, vanish under the paper.
    cairo_set_line_width(context, 3.2);
    cairo_stroke_preserve(context);
    // With the winding rule, overlapping parts that run the same way stay filled; the even-odd
    // rule would cut holes where they meet.
    cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
    FillPaper(context, colour, {.edgeWidth = 0});
    cairo_restore(context);
}

// The ridge runs from top at its crests down to top + 26 in its dips, so a top of 300 gives 300 to
// 326. The seed picks where the wave starts and whether it has two or three crests per width.
void PaintHills(cairo_t* context, double width, double height, double top, Rgb colour, std::string_view seed) {
    Scatter scatter(seed);
    const double phase = scatter.Between(0, 2 * kPi);
    // A whole number of crests per width, and a band three widths long starting one width to the
    // left, so the band can roll by any offset below one width without a seam or a bare end.
    const double crests = scatter.Next() < 0.5 ? 2.0 : 3.0;
    // Starting and ending 4 pixels below the card pushes the outline of the lower edge out of
    // view.
    cairo_move_to(context, -width, height + 4);
    for (double x = -width; x <= 2 * width; x += 8) {
        // Because crests is a whole number, x and x + width have the same height, which is what
        // lets a rolling band wrap unseen.
        const double crest = 0.5 + 0.5 * std::sin(x / width * crests * 2 * kPi + phase);
        cairo_line_to(context, x, top + (1.0 - crest) * 26.0);
    }
    cairo_line_to(context, 2 * width, height + 4);
    cairo_close_path(context);
    FillPaper(context, colour, {.edgeWidth = 2, .grain = 0.45});
}

// Cuts four panes out of one wooden rectangle, so whatever was painted before shows through them.
// The given size is the opening; the bar of 10 lies outside it.
void PaintWindowFrame(cairo_t* context, double x, double y, double width, double height) {
    constexpr double kBar = 10.0;
    // The panes lie inside the outer rectangle, and under the even-odd rule that makes them holes.
    cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(context, x - kBar, y - kBar, width + 2 * kBar, height + 2 * kBar);
    // The middle bar takes its 10 from the opening: a width of 150 leaves two panes of 70, at x
    // and x + 80.
    const double paneWidth = (width - kBar) * 0.5;
    const double paneHeight = (height - kBar) * 0.5;
    for (const double paneX : {x, x + paneWidth + kBar}) {
        for (const double paneY : {y, y + paneHeight + kBar}) {
            cairo_rectangle(context, paneX, paneY, paneWidth, paneHeight);
        }
    }
    FillPaper(context, kWindowWood, {.edgeWidth = 2, .shadowOffset = 4});
    // There is no save and restore around this function, so the rule is set back by hand for the
    // shapes that follow.
    cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
}

void PaintSpeechBubble(cairo_t* context, double x, double y, double width, double height, double tipX, double tipY,
                       std::string_view words) {
    RoundedRect(context, x, y, width, height, height * 0.35);
    // The tail's root follows the tip but stays 14 from the left edge and 12 from the right, as 28
    // includes its width of 16. The width must be at least 42, or the lower bound would pass the
    // upper one, which std::clamp doesn't allow.
    const double tailX = std::clamp(tipX, x + 14, x + width - 28);
    Polygon(context, {{tailX, y + height - 4}, {tailX + 16, y + height - 4}, {tipX, tipY}});
    // One outline around bubble and tail together: a wide edge first, the paper laid over it.
    SetColour(context, Darker(Palette::kPaperWhite, 0.55));
    cairo_set_line_width(context, 3.6);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(context);
    FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 0});
    // Lettering follows the bubble's height, so 40 gives a size of 22, and 16 pixels of the width
    // are kept free of words.
    DrawCentredText(context, words, x + width * 0.5, y + height * 0.5, {.size = height * 0.55, .fill = Palette::kPlum},
                    width - 16);
}

// Grows from a bud to an open flower as bloom goes from 0 to 1; values outside are held at the
// ends. The stem's foot stands on groundY.
void PaintFlower(cairo_t* context, double x, double groundY, double scale, double bloom, Rgb petals) {
    const double open = std::clamp(bloom, 0.0, 1.0);
    cairo_save(context);
    cairo_translate(context, x, groundY);
    cairo_scale(context, scale, scale);
    SetColour(context, Darker(kLeaf, 0.3));
    cairo_set_line_width(context, 3.5);
    cairo_move_to(context, 0, 0);
    cairo_curve_to(context, -3, -20, 3, -36, 0, -48);
    cairo_stroke(context);
    Ellipse(context, 7, -20, 8, 3.5);
    FillPaper(context, kLeaf, {.edgeWidth = 1.2, .grain = 0.2});
    // From 5 as a bud to 14 when open.
    const double petalLength = 5.0 + 9.0 * open;
    for (int petal = 0; petal < 5; ++petal) {
        // Begins straight up and goes round in steps of 72 degrees.
        const double angle = -kPi * 0.5 + petal * 2 * kPi / 5;
        // Closed, the petals huddle upwards into a bud.
        const double spread = angle * open + (-kPi * 0.5) * (1.0 - open);
        // The petals circle (0, -50), just above the stem's end at -48. At bloom 0.5 the second
        // petal is turned 36 degrees from upright, half its open angle of 72.
        Ellipse(context, std::cos(spread) * petalLength * 0.8, -50 + std::sin(spread) * petalLength * 0.8,
                petalLength * 0.65, petalLength * 0.45);
    }
    FillPaper(context, petals, {.edgeWidth = 1.2, .grain = 0.2});
    CutCircle(context, 0, -50, 3.5 + 2.5 * open, "flower heart");
    FillPaper(context, Palette::kLemon, {.edgeWidth = 1});
    cairo_restore(context);
}

} // namespace Baker::Movies
