/*
 * Paints the cels of the item effects: each function returns a CelPainter that draws one cel from
 * the board's size, the progress and the cel number. No cel depends on an earlier one, so they can
 * be rendered in any order. Movement comes mostly from Action and Pop, opacity from FadeOut or
 * from a later fade worked out on the spot. The shape helpers lay out a path and FillPaper then
 * colours it, so the order of the calls is also the stacking order, with later shapes on top.
 */
#include "tools/baker/animations/effect_painters.hpp"
#include "tools/baker/animations/effect_timing.hpp"
#include "tools/baker/core/painters/item_painters.hpp"
#include "tools/baker/core/scatter.hpp"
#include "tools/baker/core/shapes.hpp"

#include <cmath>
#include <numbers>

namespace Baker::Effects {

namespace {

constexpr double kPi = std::numbers::pi;

/// Sparkles strewn round a centre, twinkling by phase.
void SparkleRing(cairo_t* context, double cx, double cy, double reach, double size, double phase, double alpha,
                 std::string_view seed) {
    Scatter scatter(seed);
    for (int i = 0; i < 8; ++i) {
        // The eight stars stand 0.785 radians apart and each is shifted by at most 0.3, so
        // neighbours keep at least 0.185 between them and never swap places.
        const double angle = i * kPi / 4 + scatter.Between(-0.3, 0.3);
        // Twinkle swings between 0 and 1. Adding i sets each star one radian ahead of the last, so
        // they do not all blink together.
        const double twinkle = 0.5 + 0.5 * std::sin(phase * 2 * kPi + i);
        Star(context, cx + std::cos(angle) * reach, cy + std::sin(angle) * reach, size * twinkle, size * twinkle * 0.35,
             4);
    }
    FillPaper(context, Palette::kLemon, {.edgeWidth = 1.5, .alpha = alpha});
}

/// Speed lines fanning out from a point in a direction.
void Lines(cairo_t* context, double cx, double cy, double angle, double from, double to, int count, double spread,
           Rgb colour, double alpha) {
    SetColour(context, colour, alpha);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(context, 5);
    for (int i = 0; i < count; ++i) {
        // The fan is centred on angle: count 5 and spread 1.4 give offsets of -0.7, -0.35, 0, 0.35
        // and 0.7. For a single line the max keeps the divisor at 1, and the line lies on angle
        // itself.
        const double a = angle + spread * (i - (count - 1) * 0.5) / std::max(1, count - 1);
        cairo_move_to(context, cx + std::cos(a) * from, cy + std::sin(a) * from);
        cairo_line_to(context, cx + std::cos(a) * to, cy + std::sin(a) * to);
    }
    // One stroke for the whole fan keeps a translucent colour even where lines overlap.
    cairo_stroke(context);
}

} // namespace

CelPainter Explosion() {
    return [](cairo_t* context, double width, double height, double progress, int) {
        const double cx = width * 0.5;
        const double cy = height * 0.5;
        const double size = std::min(width, height) * 0.5;
        const double t = Action(progress);
        const double alpha = FadeOut(progress);
        // Smoke ring, then the flame burst, then the white heart.
        CutCircle(context, cx, cy, size * (0.35 + 0.6 * t), "smoke", 0.08);
        FillPaper(context, Mix(Palette::kPlum, Palette::kSteel, 0.5), {.edgeWidth = 3, .alpha = 0.7 * alpha});
        // Pop peaks at 1.15 when t is 0.6 (progress 0.3), so this radius swells from 0.3 of size
        // to about 1.05 and settles at 0.95.
        Burst(context, cx, cy, size * (0.3 + 0.65 * Pop(t)), size * (0.18 + 0.3 * t), 12, "blast");
        FillPaper(context, Palette::kStampRed, {.edgeWidth = 3, .alpha = alpha});
        Burst(context, cx, cy, size * (0.2 + 0.45 * Pop(t)), size * (0.12 + 0.2 * t), 10, "blast inner");
        FillPaper(context, Palette::kLemon, {.edgeWidth = 2, .alpha = alpha});
        CutCircle(context, cx, cy, size * 0.16 * (1.0 - t * 0.7), "heart");
        FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 0, .alpha = alpha});
        Scatter scatter("explosion scraps");
        for (int i = 0; i < 14; ++i) {
            const double angle = scatter.Between(0, 2 * kPi);
            // Every cel starts from the same seed and draws angle, then reach, in the same order.
            // That ties each scrap to one direction and one share of the distance, so it flies
            // straight out as t grows.
            const double reach = size * (0.3 + 0.65 * t) * scatter.Between(0.7, 1.0);
            const double x = cx + std::cos(angle) * reach;
            const double y = cy + std::sin(angle) * reach;
            cairo_save(context);
            cairo_translate(context, x, y);
            cairo_rotate(context, angle + t * 6);
            cairo_rectangle(context, -size * 0.04, -size * 0.025, size * 0.08, size * 0.05);
            // Cairo's path is not part of the saved state, so the turned rectangles survive the
            // restore and all fourteen are filled together after the loop.
            cairo_restore(context);
        }
        FillPaper(context, Palette::kPeach, {.edgeWidth = 1.5, .alpha = alpha});
    };
}

CelPainter Spring() {
    return [](cairo_t* context, double width, double height, double progress, int) {
        const double t = Action(progress);
        const double alpha = FadeOut(progress);
        const double cx = width * 0.5;
        const double base = height * 0.9;
        // The sine reaches 1 when t is about 0.71 and the min holds it there. The spring shoots up
        // from 0.25 of the height, slows down, and stands at 0.7 from about progress 0.36 on.
        const double stretch = height * (0.25 + 0.45 * std::sin(std::min(1.0, t * 1.4) * kPi * 0.5));
        SetColour(context, Darker(Palette::kSteel, 0.3), alpha);
        cairo_set_line_width(context, width * 0.04);
        cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
        constexpr int kCoils = 6;
        cairo_move_to(context, cx, base);
        // Both ends count, so there are seven corners: the first at the base, the last at the full
        // stretch, where the sparkles are centred.
        for (int coil = 0; coil <= kCoils; ++coil) {
            cairo_line_to(context, cx + (coil % 2 == 0 ? -1 : 1) * width * 0.16, base - stretch * coil / kCoils);
        }
        cairo_stroke(context);
        // Minus a quarter turn points up, because y runs down.
        Lines(context, cx, base - stretch - height * 0.05, -kPi / 2, height * 0.05, height * (0.1 + 0.3 * t), 5, 1.4,
              Palette::kLemon, alpha);
        SparkleRing(context, cx, base - stretch, width * 0.3 * t, width * 0.06, progress, alpha, "spring");
    };
}

CelPainter BellRing() {
    return [](cairo_t* context, double width, double height, double progress, int cel) {
        const double alpha = FadeOut(progress);
        const double cx = width * 0.5;
        const double cy = height * 0.5;
        cairo_save(context);
        cairo_translate(context, cx, cy);
        // The bell tips to the other side with each cel, by 0.35 radians at first, 0.175 at
        // progress 0.5 and not at all at 1.
        cairo_rotate(context, (cel % 2 == 0 ? 1 : -1) * 0.35 * (1 - progress));
        cairo_move_to(context, -width * 0.22, height * 0.15);
        cairo_curve_to(context, -width * 0.22, -height * 0.3, width * 0.22, -height * 0.3, width * 0.22, height * 0.15);
        cairo_close_path(context);
        FillPaper(context, Palette::kLemon, {.edgeWidth = 3, .alpha = alpha});
        CutCircle(context, 0, height * 0.17, width * 0.06, "clapper");
        FillPaper(context, Palette::kSteel, {.edgeWidth = 2, .alpha = alpha});
        // Restoring here keeps the sound arcs below from swinging with the bell.
        cairo_restore(context);
        for (const double side : {-1.0, 1.0}) {
            const double facing = side > 0 ? 0.0 : kPi;
            // cairo_arc draws a straight line from the current point, if there is one, to the
            // start of the arc; a fresh path prevents that line.
            cairo_new_path(context);
            cairo_arc(context, cx + side * width * 0.3, cy, width * (0.08 + 0.1 * Action(progress)), facing - 0.8,
                      facing + 0.8);
            SetColour(context, Palette::kInk, alpha * 0.7);
            cairo_set_line_width(context, 4);
            cairo_stroke(context);
        }
    };
}

CelPainter FlaskAppear() {
    return [](cairo_t* context, double width, double height, double progress, int) {
        const double cx = width * 0.5;
        const double size = width * 0.22;
        // Pop clamps its argument, so the flask overshoots at progress 0.2 and keeps its full size
        // from one third on.
        const double grow = Pop(progress * 3.0);
        // A later fade than FadeOut, to leave time for the brewing: full up to progress 0.8, half
        // at 0.9, gone at 1.
        const double alpha = progress < 0.8 ? 1.0 : (1.0 - progress) / 0.2;
        const double cy = height * 0.75;
        // At progress 0 Pop returns 0, and scaling a Cairo context by 0 puts it into an error
        // state in which further drawing is ignored.
        if (grow > 0.01) {
            cairo_save(context);
            cairo_translate(context, cx, cy);
            cairo_scale(context, grow, grow);
            // PaintFlask is given no alpha. Painting it into a group and laying that down once
            // fades the flask as a whole, without its overlapping parts showing through one
            // another.
            cairo_push_group(context);
            Items::PaintFlask(context, 0, 0, size, 0.3 + 0.5 * std::min(1.0, progress * 1.6));
            cairo_pop_group_to_source(context);
            cairo_paint_with_alpha(context, alpha);
            cairo_restore(context);
        }
        // Bubbles rise from the neck while it brews, then the blast goes straight up.
        Scatter scatter("flask bubbles");
        for (int i = 0; i < 6; ++i) {
            const double start = scatter.Between(0.2, 0.6);
            const double rise = progress - start;
            if (rise > 0 && rise < 0.3) {
                CutCircle(context, cx + scatter.Between(-size * 0.3, size * 0.3), cy - size - rise * height * 1.5,
                          size * 0.12, "bubble");
                FillPaper(context, Lighter(Palette::kMint, 0.4), {.edgeWidth = 1.5, .alpha = alpha});
            }
        }
        if (progress > 0.7) {
            // Blast runs from 0 to 1 over the last 0.3 of progress. The streaks start with no
            // length and grow by half the height, on an alpha of their own that falls only to 0.5.
            const double blast = (progress - 0.7) / 0.3;
            Lines(context, cx, cy - size * 1.2, -kPi / 2, size * 0.2, size * 0.2 + height * 0.5 * blast, 5, 0.5,
                  Palette::kMint, 1.0 - blast * 0.5);
        }
    };
}

CelPainter BombFuse() {
    return [](cairo_t* context, double width, double height, double progress, int cel) {
        const double radius = width * 0.28;
        const double cx = width * 0.45;
        const double cy = height * 0.6;
        // Progress is used without Action, so the fuse burns evenly over all the cels.
        const double fuse = 1.0 - progress;
        Items::PaintBomb(context, cx, cy, radius, fuse);
        // The spark at the burning end of the fuse.
        const double length = radius * 0.9 * fuse;
        // The spark's place is worked out from the same fraction that PaintBomb receives, so the
        // two must be kept in step. With a full fuse it lies 0.9 radius to the right of the centre
        // and 1.87 above it; burnt down, it is straight above at 1.15.
        const double sparkX = cx + length;
        const double sparkY = cy - radius * 1.15 - length * 0.8;
        // Size and seed both change with the cel, which makes the spark flicker.
        Burst(context, sparkX, sparkY, width * (0.07 + 0.03 * (cel % 2)), width * 0.03, 7, "spark" + std::to_string(cel));
        FillPaper(context, Palette::kLemon, {.edgeWidth = 1.5});
        CutCircle(context, sparkX, sparkY, width * 0.025, "spark heart");
        FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 0});
    };
}

CelPainter AirHornBlast() {
    return [](cairo_t* context, double width, double height, double progress, int) {
        const double alpha = FadeOut(progress);
        const double grow = Pop(progress * 3.0);
        const double hornSize = width * 0.38;
        if (grow > 0.01) {
            cairo_save(context);
            cairo_translate(context, width * 0.25, height * 0.5);
            // The horn is painted on a 128 by 128 board. Moving that board's centre to the origin
            // before scaling makes the horn grow about its own middle, up to 0.38 of the width.
            cairo_scale(context, grow * hornSize / 128.0, grow * hornSize / 128.0);
            cairo_translate(context, -64, -64);
            cairo_push_group(context);
            Items::AirHorn()(context, 128, 128);
            cairo_pop_group_to_source(context);
            cairo_paint_with_alpha(context, alpha);
            cairo_restore(context);
        }
        // Sound waves to the right, leaving once the horn sounds.
        const double wave = std::clamp((progress - 0.25) / 0.5, 0.0, 1.0);
        for (int i = 0; i < 3; ++i) {
            // Halfway through, with wave at 0.5, the three arcs have radii of 0.2, 0.42 and 0.64
            // of the width; the farther ones are thinner and fainter.
            const double reach = width * (0.1 + 0.22 * i + 0.2 * wave);
            if (wave <= 0.0) {
                break;
            }
            cairo_arc(context, width * 0.38, height * 0.5, reach, -0.7, 0.7);
            SetColour(context, Palette::kStampRed, alpha * (1.0 - i * 0.25));
            cairo_set_line_width(context, 7 - i * 1.5);
            cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(context);
        }
    };
}

// The returned painter owns the item painter moved into it. The item itself is not faded: it
// stands still and opaque from about progress 0.42, so the last cel shows it whole.
CelPainter ItemPop(Painter item) {
    return [item = std::move(item)](cairo_t* context, double width, double height, double progress, int) {
        const double grow = Pop(Action(progress) * 1.2);
        const double sparkle = 1.0 - Action(progress);
        // Painted before the item, so the sparkles lie behind it; they are gone by half the
        // progress.
        SparkleRing(context, width * 0.5, height * 0.5, width * (0.2 + 0.25 * Action(progress)), width * 0.07, progress,
                    sparkle, "item pop");
        if (grow > 0.01) {
            // The item is drawn at 80 % of the board: the board is a little larger than the item.
            cairo_save(context);
            cairo_translate(context, width * 0.5, height * 0.5);
            // At Pop's peak of 1.15 the scale is 0.92, so the overshoot still fits the board.
            cairo_scale(context, grow * 0.8, grow * 0.8);
            cairo_translate(context, -width * 0.5, -height * 0.5);
            item(context, width, height);
            cairo_restore(context);
        }
    };
}

CelPainter BikePop() {
    // The lambda fixes the bike's last argument at 0, the value that cel 0 of BikeTurning uses as
    // well.
    return ItemPop([](cairo_t* context, double width, double height) { Items::PaintBike(context, width, height, 0.0); });
}

CelPainter NurseCallAppear() {
    return [](cairo_t* context, double width, double height, double progress, int cel) {
        const double grow = Pop(progress * 3.0);
        const double alpha = progress < 0.85 ? 1.0 : (1.0 - progress) / 0.15;
        if (grow > 0.01) {
            cairo_save(context);
            cairo_translate(context, width * 0.5, height * 0.45);
            cairo_scale(context, grow, grow);
            cairo_push_group(context);
            // The last argument is true on odd cels once progress has passed 0.3, in step with the
            // longer lines below.
            Items::PaintNurseCallButton(context, 0, 0, width * 0.45, cel % 2 == 1 && progress > 0.3);
            cairo_pop_group_to_source(context);
            cairo_paint_with_alpha(context, alpha);
            cairo_restore(context);
        }
        if (progress > 0.3) {
            for (const double side : {-1.0, 1.0}) {
                // The two angles mirror each other, so both fans tilt upwards, one to each side.
                Lines(context, width * 0.5, height * 0.4, side > 0 ? -0.3 : kPi + 0.3, width * 0.22,
                      width * (0.28 + 0.1 * (cel % 2)), 3, 0.8, Palette::kStampRed, alpha);
            }
        }
    };
}

} // namespace Baker::Effects
