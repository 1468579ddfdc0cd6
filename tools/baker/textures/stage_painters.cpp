/*
 * Builds the stage scenery as Painter callbacks: each public function returns a lambda that gets a
 * cairo context and the picture's size in pixels, and draws when it is called. A picture is built
 * from back to front, so later shapes cover earlier ones and the order of the calls is part of the
 * design. Shapes are added to the context's current path and then coloured, mostly by FillPaper;
 * no code here calls cairo_new_path, so a new shape counts on the fill before it having used up
 * the path. Positions are mostly fractions of the width and height, while insets, line widths and
 * trims are in pixels. Irregular placing comes from Scatter objects made from fixed seed strings.
 */
#include "tools/baker/textures/stage_painters.hpp"

#include "tools/baker/core/scatter.hpp"
#include "tools/baker/core/shapes.hpp"

#include <cmath>
#include <numbers>

namespace Baker::Stage {

namespace {

constexpr double kPi = std::numbers::pi;

// Covers the whole picture, so it has to come before anything else that should stay visible.
void VerticalGradient(cairo_t* context, double width, double height, Rgb top, Rgb bottom) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(gradient, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(context, 0, 0, width, height);
    cairo_set_source(context, gradient);
    cairo_fill(context);
    // The context holds its own reference to the pattern after cairo_set_source, so this gives up
    // just the local one.
    cairo_pattern_destroy(gradient);
}

/// A row of rolling paper hills whose tops lie around baseY.
void Hills(cairo_t* context, double width, double height, double baseY, double swell, Rgb colour,
           std::string_view seed) {
    Scatter scatter(seed);
    cairo_move_to(context, 0, height);
    cairo_line_to(context, 0, baseY);
    double x = 0;
    // Spans are 12 to 25% of the width, which gives four to nine hills. The last one may end
    // beyond the right edge; the line back to the bottom right corner then runs outside the
    // picture, so no gap shows there.
    while (x < width) {
        const double span = scatter.Between(width * 0.12, width * 0.25);
        // This is the height of the two control points, not of the crest: the curve climbs three
        // quarters of the way to them. With a swell of 52.8 pixels the crests rise about 12 to 40
        // pixels above baseY.
        const double top = baseY - scatter.Between(0.3, 1.0) * swell;
        cairo_curve_to(context, x + span * 0.3, top, x + span * 0.7, top, x + span, baseY);
        x += span;
    }
    cairo_line_to(context, width, height);
    cairo_close_path(context);
    FillPaper(context, colour, {.edgeWidth = 3, .grain = 0.3});
}

// Five circles in a row, lifted by differing amounts, go into one path and are filled once, so
// they read as one cloud. Their centres are 0.45 of the size apart and their radii at least 0.35,
// so neighbours overlap: at size 40 the step is 18 pixels and the radii are 14 to 22.
void Cloud(cairo_t* context, double cx, double cy, double size, std::string_view seed) {
    Scatter scatter(seed);
    for (int puff = 0; puff < 5; ++puff) {
        const double dx = (puff - 2) * size * 0.45;
        CutCircle(context, cx + dx, cy - scatter.Between(0, size * 0.3), size * scatter.Between(0.35, 0.55), seed);
    }
    FillPaper(context, Lighter(Palette::kDuskPink, 0.55), {.edgeWidth = 2.5, .alpha = 0.9});
}

// x is the left edge and baseY the ground line. At scale 1 the main block is 300 wide and 260
// tall, with a 120 by 100 block centred on its roof.
void FarHospital(cairo_t* context, double x, double baseY, double scale) {
    const Rgb wall = Mix(Palette::kPlum, Palette::kDuskPink, 0.35);
    cairo_rectangle(context, x, baseY - 260 * scale, 300 * scale, 260 * scale);
    cairo_rectangle(context, x + 90 * scale, baseY - 360 * scale, 120 * scale, 100 * scale);
    FillPaper(context, wall, {.edgeWidth = 3});
    // At scale 1 this gives four rows of five windows, the last column ending at 269 of the 300
    // pixels.
    for (double wy = baseY - 230 * scale; wy < baseY - 30 * scale; wy += 50 * scale) {
        for (double wx = x + 25 * scale; wx < x + 280 * scale; wx += 55 * scale) {
            cairo_rectangle(context, wx, wy, 24 * scale, 28 * scale);
        }
    }
    FillPaper(context, Palette::kLemon, {.edgeWidth = 1.5, .alpha = 0.9});
    // The two bars of the cross share the centre (150, 310 above the ground), which is also the
    // centre of the roof block.
    cairo_rectangle(context, x + 140 * scale, baseY - 345 * scale, 20 * scale, 70 * scale);
    cairo_rectangle(context, x + 115 * scale, baseY - 320 * scale, 70 * scale, 20 * scale);
    FillPaper(context, Palette::kStampRed, {.edgeWidth = 1.5});
}

// The beam widens from 6% of the width at the top to 28% at the bottom, while its alpha falls from
// the given value to zero, so it has no hard lower end.
void Spotlight(cairo_t* context, double topX, double bottomX, double width, double height, double alpha) {
    cairo_pattern_t* beam = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgba(beam, 0, 1.0, 0.95, 0.8, alpha);
    cairo_pattern_add_color_stop_rgba(beam, 1, 1.0, 0.95, 0.8, 0.0);
    Polygon(context, {{topX - width * 0.03, 0}, {topX + width * 0.03, 0}, {bottomX + width * 0.14, height},
                      {bottomX - width * 0.14, height}});
    cairo_set_source(context, beam);
    cairo_fill(context);
    cairo_pattern_destroy(beam);
}

// x, y, width and height box in the bed alone. The drip stand reaches 0.13 of the width further
// left and 0.6 of the height further up, so callers have to leave room there. Bed ends and stand
// all finish at y + height, which is the floor line.
void Bed(cairo_t* context, double x, double y, double width, double height, Rgb colour) {
    // Frame, mattress, pillow and the drip stand at its head.
    RoundedRect(context, x, y + height * 0.35, width, height * 0.3, 6);
    FillPaper(context, Lighter(colour, 0.2), {.edgeWidth = 2});
    cairo_rectangle(context, x, y, width * 0.06, height);
    cairo_rectangle(context, x + width * 0.94, y + height * 0.2, width * 0.06, height * 0.8);
    FillPaper(context, Darker(colour, 0.2), {.edgeWidth = 2});
    RoundedRect(context, x + width * 0.08, y + height * 0.2, width * 0.22, height * 0.18, 8);
    FillPaper(context, Lighter(colour, 0.5), {.edgeWidth = 2});
    cairo_rectangle(context, x - width * 0.1, y - height * 0.6, 4, height * 1.6);
    FillPaper(context, Darker(colour, 0.3), {.edgeWidth = 1});
    RoundedRect(context, x - width * 0.13, y - height * 0.55, width * 0.07, height * 0.35, 5);
    FillPaper(context, Lighter(Palette::kSky, 0.3), {.edgeWidth = 1.5, .alpha = 0.9});
}

} // namespace

Painter DuskBackdrop() {
    return [](cairo_t* context, double width, double height) {
        // The play camera only ever sees the band from about 0.5 to 0.85 of the height (the
        // stage's heights at this depth), so the scenery gathers there; above is open sky.
        VerticalGradient(context, width, height, Mix(Palette::kPlum, Palette::kDuskPink, 0.55), Palette::kPeach);
        // The gradient is a plain cairo fill, so the paper grain has to be added separately.
        PaintGrain(context, 0.25);
        CutCircle(context, width * 0.3, height * 0.56, height * 0.07, "sun");
        FillPaper(context, Lighter(Palette::kLemon, 0.2), {.edgeWidth = 3, .alpha = 0.85});
        Scatter scatter("dusk clouds");
        // The width is cut into 14 slots and each cloud's centre stays between 10 and 90% of its
        // own slot, so the clouds spread over the sky instead of bunching. At 2048 pixels a slot
        // is about 146 wide.
        for (int i = 0; i < 14; ++i) {
            Cloud(context, width * (i + scatter.Between(0.1, 0.9)) / 14, scatter.Between(height * 0.47, height * 0.58),
                  scatter.Between(height * 0.025, height * 0.04), "cloud " + std::to_string(i));
        }
        Hills(context, width, height, height * 0.66, height * 0.05, Mix(Palette::kRose, Palette::kDuskPink, 0.5), "far");
        // Drawn between two rows of hills: the bases, at 0.67 to 0.7 of the height, lie below the
        // far row's 0.66 line and so on its paper, and the near row can cover their feet. At 2048
        // × 1056 a hospital is about 93 to 122 pixels wide and left edges are at least 235 apart,
        // so they never overlap, and the last one ends inside the picture.
        for (int i = 0; i < 6; ++i) {
            FarHospital(context, width * (0.04 + i * 0.165 + scatter.Between(0, 0.05)),
                        height * scatter.Between(0.67, 0.7), height / scatter.Between(2600.0, 3400.0));
        }
        Hills(context, width, height, height * 0.72, height * 0.04, Palette::kRose, "near");
        Hills(context, width, height, height * 0.8, height * 0.04, Darker(Palette::kRose, 0.2), "front");
    };
}

Painter BossBackdrop() {
    return [](cairo_t* context, double width, double height) {
        VerticalGradient(context, width, height, Darker(Palette::kNightBlue, 0.45), Palette::kNightBlue);
        PaintGrain(context, 0.3);
        Scatter scatter("boss stars");
        for (int i = 0; i < 40; ++i) {
            Star(context, scatter.Between(0, width), scatter.Between(0, height * 0.55), scatter.Between(3, 7),
                 scatter.Between(1.2, 2.5), 5);
        }
        FillPaper(context, Palette::kLemon, {.edgeWidth = 0, .grain = 0, .alpha = 0.7});
        // The beams lean inwards. At the bottom edge they would span 0.26 to 0.54 and 0.46 to 0.74
        // of the width, so they meet in the middle; the floor is painted afterwards, over their
        // lower ends.
        Spotlight(context, width * 0.2, width * 0.4, width, height, 0.16);
        Spotlight(context, width * 0.8, width * 0.6, width, height, 0.16);
        // Floorboards seen from the stalls.
        const double floorTop = height * 0.78;
        cairo_rectangle(context, 0, floorTop, width, height - floorTop);
        FillPaper(context, Mix(Palette::kPlum, Palette::kNightBlue, 0.5), {.edgeWidth = 3});
        SetColour(context, Palette::kInk, 0.5);
        cairo_set_line_width(context, 2);
        // x is where a seam meets the bottom edge; at the back of the floor its distance from the
        // middle shrinks to 0.4, which gives the perspective. The loop has to start and end far
        // outside the picture to fill the back corners: at a width of 1024, x = -1024 lands at
        // about -102 there.
        for (double x = -width; x < width * 2; x += width / 14) {
            cairo_move_to(context, width * 0.5 + (x - width * 0.5) * 0.4, floorTop);
            cairo_line_to(context, x, height);
        }
        cairo_stroke(context);
    };
}

Painter BossScenery() {
    return [](cairo_t* context, double width, double height) {
        RoundedRect(context, 4, 4, width - 8, height - 8, 10);
        FillPaper(context, Mix(Palette::kNightBlue, Palette::kPlum, 0.35), {.edgeWidth = 5});
        CutCircle(context, width * 0.75, height * 0.25, height * 0.13, "ward moon");
        FillPaper(context, Lighter(Palette::kLemon, 0.3), {.edgeWidth = 2.5});
        // A window frame of the ward at night.
        cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
        // Both panes lie inside the outer rectangle, so under the even-odd rule they become holes
        // and the moon painted before shows through. The bar left between them, from 0.74 to 0.76
        // of the width, crosses the moon's centre.
        cairo_rectangle(context, width * 0.55, height * 0.08, width * 0.4, height * 0.38);
        cairo_rectangle(context, width * 0.57, height * 0.1, width * 0.17, height * 0.34);
        cairo_rectangle(context, width * 0.76, height * 0.1, width * 0.17, height * 0.34);
        FillPaper(context, Darker(Palette::kSteel, 0.35), {.edgeWidth = 2});
        // The fill rule stays set on the context, so it is put back before the later shapes are
        // filled.
        cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
        cairo_rectangle(context, 0, height * 0.72, width, height * 0.28);
        FillPaper(context, Darker(Palette::kNightBlue, 0.3), {.edgeWidth = 3});
        // The beds' feet end at 0.77 and 0.78 of the height, below the floor's upper edge at 0.72,
        // so both stand on the floor.
        Bed(context, width * 0.1, height * 0.55, width * 0.32, height * 0.22, Palette::kSteel);
        Bed(context, width * 0.55, height * 0.58, width * 0.3, height * 0.2, Mix(Palette::kSteel, Palette::kPlum, 0.3));
        SetColour(context, Palette::kInk, 0.35);
        RoundedRect(context, 4, 4, width - 8, height - 8, 10);
        // The stroke is centred on the outline, 9 pixels to each side. As the outline is 4 pixels
        // from the picture's edge, the outer part is cut off and a dark rim remains, laid over
        // floor and beds.
        cairo_set_line_width(context, 18);
        cairo_stroke(context);
    };
}

Painter Curtain(bool left) {
    // The flag is captured by value because the painter outlives this call.
    return [left](cairo_t* context, double width, double height) {
        constexpr int kFolds = 7;
        const double foldWidth = width / kFolds;
        for (int fold = 0; fold < kFolds; ++fold) {
            const double x = fold * foldWidth;
            // The loose edge (towards the stage's middle) sways out a little at the hem.
            const double towardsMiddle = left ? static_cast<double>(fold) / (kFolds - 1) : 1.0 - fold / (kFolds - 1.0);
            // For the left curtain the folds get 0, 3, 6 and so on up to 18 pixels; for the right
            // one the row runs from 18 down to 0. The divisions above are done in floating point,
            // as whole numbers would give 0 for all folds but one.
            const double hemSwing = 18 * towardsMiddle;
            cairo_move_to(context, x, 0);
            // The extra pixel reaches under the next fold, so no thin gap opens between them at
            // the top.
            cairo_line_to(context, x + foldWidth + 1, 0);
            cairo_curve_to(context, x + foldWidth + 1, height * 0.5, x + foldWidth + hemSwing, height * 0.8,
                           x + foldWidth + hemSwing, height - 50);
            cairo_line_to(context, x + hemSwing, height - 50);
            cairo_curve_to(context, x + hemSwing, height * 0.8, x, height * 0.5, x, 0);
            cairo_close_path(context);
            // The pattern is in picture coordinates, so each fold needs its own. Both ends are
            // dark and the light lies just left of the middle, so neighbours meet dark to dark and
            // the join looks like a crease.
            cairo_pattern_t* shade = cairo_pattern_create_linear(x, 0, x + foldWidth, 0);
            const Rgb light = Lighter(Palette::kCurtainRed, 0.12);
            const Rgb dark = Darker(Palette::kCurtainRed, 0.45);
            cairo_pattern_add_color_stop_rgb(shade, 0, dark.r, dark.g, dark.b);
            cairo_pattern_add_color_stop_rgb(shade, 0.45, light.r, light.g, light.b);
            cairo_pattern_add_color_stop_rgb(shade, 1, dark.r, dark.g, dark.b);
            cairo_set_source(context, shade);
            // The path is still needed for the clip and the outline, hence the preserving calls
            // until the final stroke uses it up.
            cairo_fill_preserve(context);
            cairo_pattern_destroy(shade);
            // A clip can only shrink, so without this save and restore the next fold would be cut
            // to the shape of this one. The path is not part of the saved state and survives the
            // restore for the stroke.
            cairo_save(context);
            cairo_clip_preserve(context);
            PaintGrain(context, 0.2);
            cairo_restore(context);
            SetColour(context, Darker(Palette::kCurtainRed, 0.65));
            cairo_set_line_width(context, 2);
            cairo_stroke(context);
        }
        // Gold fringe along the hem.
        for (double x = 0; x < width + 20; x += 14) {
            Polygon(context, {{x, height - 52}, {x + 14, height - 52}, {x + 7, height - 22}});
        }
        FillPaper(context, Palette::kLemon, {.edgeWidth = 1.2, .grain = 0.2});
        // Painted last to hide the join: at a height of 1024 the folds end at 974 and the fringe
        // starts at 972, both under this band from 964 to 976.
        cairo_rectangle(context, 0, height - 60, width + 20, 12);
        FillPaper(context, Darker(Palette::kLemon, 0.15), {.edgeWidth = 1.5});
    };
}

Painter TerrainPiece(Terrain terrain) {
    return [terrain](cairo_t* context, double width, double height) {
        const bool boss = terrain == Terrain::StageFloor || terrain == Terrain::StageStep;
        const Rgb body = boss ? Mix(Palette::kNightBlue, Palette::kPlum, 0.45) : Mix(Palette::kRose, Palette::kPlum, 0.25);
        const Rgb top = boss ? Palette::kSteel : Palette::kMint;
        switch (terrain) {
        // Hill and Bed have outlines of their own and return early; the other six kinds share the
        // slab below.
        case Terrain::Hill:
            cairo_move_to(context, 2, height - 2);
            cairo_curve_to(context, width * 0.2, 4, width * 0.8, 4, width - 2, height - 2);
            cairo_close_path(context);
            FillPaper(context, body, {.edgeWidth = 3});
            // The two curves share their end points, so the grass thins to a tip on both sides and
            // is 13.5 pixels thick in the middle, three quarters of the 18 between the control
            // heights.
            cairo_move_to(context, width * 0.08, height * 0.72);
            cairo_curve_to(context, width * 0.25, 8, width * 0.75, 8, width * 0.92, height * 0.72);
            cairo_curve_to(context, width * 0.75, 26, width * 0.25, 26, width * 0.08, height * 0.72);
            FillPaper(context, top, {.edgeWidth = 2});
            return;
        case Terrain::Bed:
            // The left margin makes room for the drip: at a width of 512 the bed starts at 61 and
            // the bag about 56 further left, just inside the picture.
            Bed(context, width * 0.12, height * 0.25, width * 0.84, height * 0.72, Palette::kSky);
            return;
        default:
            break;
        }
        RoundedRect(context, 2, 2, width - 4, height - 4, std::min(width, height) * 0.08);
        FillPaper(context, body, {.edgeWidth = 3});
        // A trim along the top, grass for the dusk fields, a rail for the stage.
        const double trim = std::min(height * 0.22, 28.0);
        RoundedRect(context, 2, 2, width - 4, trim, trim * 0.5);
        FillPaper(context, top, {.edgeWidth = 2});
        // The seed holds the enum's number, so reordering Terrain changes the specks of the pieces
        // that move.
        Scatter scatter("terrain " + std::to_string(static_cast<int>(terrain)));
        // One speck per 6000 square pixels, rounded down: 21 on a 1024 × 128 piece, 5 on a 512 ×
        // 64 one.
        const int specks = static_cast<int>(width * height / 6000);
        for (int i = 0; i < specks; ++i) {
            Ellipse(context, scatter.Between(10, width - 10), scatter.Between(trim + 10, height - 10),
                    scatter.Between(3, 8), scatter.Between(2, 5));
        }
        SetColour(context, Darker(body, 0.3), 0.5);
        // All specks are filled as one path, so overlapping ones do not turn darker.
        cairo_fill(context);
        if (terrain == Terrain::Wall) {
            // A 256 × 512 wall gets eight windows, from y = 58 to 478; the last ends at 508, just
            // above the slab's lower edge at 510.
            for (double y = trim + 30; y < height - 20; y += 60) {
                cairo_rectangle(context, width * 0.3, y, width * 0.4, 30);
            }
            FillPaper(context, Palette::kLemon, {.edgeWidth = 1.5, .alpha = 0.85});
        }
        if (terrain == Terrain::StageFloor || terrain == Terrain::StageStep) {
            SetColour(context, Palette::kInk, 0.4);
            cairo_set_line_width(context, 2);
            // Seven seams at the eighths of the width, starting below the trim so that the rail
            // stays unbroken.
            for (double x = width / 8; x < width; x += width / 8) {
                cairo_move_to(context, x, trim + 2);
                cairo_line_to(context, x, height - 4);
            }
            cairo_stroke(context);
        }
    };
}

} // namespace Baker::Stage
