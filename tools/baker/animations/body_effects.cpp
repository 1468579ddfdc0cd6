/*
 * Paints the cels of the effects around bodies and materials: hits, dust, stars, footprints, glows
 * and the closing flower. Each function returns a painter that keeps its parameters by value and
 * draws one cel from the progress it is given. Most painters split progress in two, with Action
 * driving the movement and FadeOut the opacity. Shapes are first added to the cairo path and then
 * coloured by a fill, so the order of path and fill calls decides what shares a colour and what
 * lies on top. Nothing is remembered between cels, so scattered pieces are drawn again from a
 * named Scatter each time.
 */
#include "tools/baker/animations/effect_painters.hpp"
#include "tools/baker/animations/effect_timing.hpp"
#include "tools/baker/core/scatter.hpp"
#include "tools/baker/core/shapes.hpp"

#include <cmath>
#include <numbers>

namespace Baker::Effects {

namespace {
constexpr double kPi = std::numbers::pi;
} // namespace

// A coloured burst grows behind a white star. The spin is a starting offset and not a speed: both
// the 0.4 and the 0.8 star move on by the same t.
CelPainter HitStar(Rgb colour, double spin) {
    return [colour, spin](cairo_t* context, double width, double height, double progress, int) {
        const double t = Action(progress);
        const double alpha = FadeOut(progress);
        const double size = std::min(width, height) * 0.5;
        Burst(context, width * 0.5, height * 0.5, size * (0.5 + 0.45 * Pop(t)), size * 0.3, 8, "hit");
        FillPaper(context, colour, {.edgeWidth = 3, .alpha = alpha});
        // The long points shrink to half while the inner radius stays put, so the star grows
        // blunter. In a 256-pixel cel the outer radius goes from 51.2 to 25.6 and the inner one
        // stays at 20.48.
        Star(context, width * 0.5, height * 0.5, size * 0.4 * (1.0 - 0.5 * t), size * 0.16, 4, spin + t);
        FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 2, .alpha = alpha});
    };
}

CelPainter Dust(double spread, double rise) {
    return [spread, rise](cairo_t* context, double width, double height, double progress, int) {
        const double t = Action(progress);
        const double alpha = FadeOut(progress) * 0.9;
        // Made anew for every cel from the same name and asked for the same draws in the same
        // order. A draw that depended on progress would shift the values of all the puffs after
        // it.
        Scatter scatter("dust");
        for (int i = 0; i < 6; ++i) {
            // Even puffs go left and odd ones right, three to each side.
            const double side = i % 2 == 0 ? -1.0 : 1.0;
            const double lean = scatter.Between(0.4, 1.0);
            const double x = width * 0.5 + side * width * 0.4 * spread * t * lean;
            // Puffs start at 85% of the height, and y shrinks as they rise. With rise 1.0 and lean
            // 1.0 in a 128-pixel cel, y goes from 108.8 to 32.
            const double y = height * 0.85 - height * 0.6 * rise * t * lean;
            CutCircle(context, x, y, width * (0.07 + 0.07 * t) * scatter.Between(0.7, 1.2), "puff" + std::to_string(i),
                      0.1);
        }
        // One fill after the loop colours all six puffs together, so the opacity is applied once
        // and not puff by puff.
        FillPaper(context, Lighter(Palette::kPeach, 0.4), {.edgeWidth = 2, .alpha = alpha});
    };
}

CelPainter DizzyStars() {
    return [](cairo_t* context, double width, double height, double progress, int) {
        // The stars stay fully opaque for the first 80% and then fade in a straight line: progress
        // 0.9 gives 0.5. They circle at an even pace, so Action and FadeOut are not used here.
        const double alpha = progress < 0.8 ? 1.0 : (1.0 - progress) / 0.2;
        for (int i = 0; i < 3; ++i) {
            // Two full turns over the effect, with the three stars a third of a turn apart. The
            // orbit is wider than it is high, so it looks like a ring seen from the side.
            const double angle = progress * 4 * kPi + i * 2 * kPi / 3;
            Star(context, width * 0.5 + std::cos(angle) * width * 0.34, height * 0.5 + std::sin(angle) * height * 0.14,
                 width * 0.12, width * 0.05, 5);
        }
        FillPaper(context, Palette::kLemon, {.edgeWidth = 2, .alpha = alpha});
    };
}

CelPainter Respawn() {
    return [](cairo_t* context, double width, double height, double progress, int) {
        const double t = Action(progress);
        const double alpha = FadeOut(progress);
        // The gradient runs down the whole height and is clear at both ends, so the beam has no
        // hard top or bottom. Only the middle stop follows the fade.
        cairo_pattern_t* beam = cairo_pattern_create_linear(0, 0, 0, height);
        cairo_pattern_add_color_stop_rgba(beam, 0, 1, 1, 0.9, 0.0);
        cairo_pattern_add_color_stop_rgba(beam, 0.5, 1, 0.95, 0.85, 0.75 * alpha);
        cairo_pattern_add_color_stop_rgba(beam, 1, 1, 0.95, 0.85, 0.0);
        const double beamWidth = width * (0.1 + 0.25 * Pop(t));
        RoundedRect(context, width * 0.5 - beamWidth * 0.5, 0, beamWidth, height, beamWidth * 0.5);
        cairo_set_source(context, beam);
        cairo_fill(context);
        // The context holds its own reference to the pattern while it is the source, so this gives
        // up just the one made above.
        cairo_pattern_destroy(beam);
        Scatter scatter("confetti");
        static constexpr Rgb kColours[] = {Palette::kRose, Palette::kMint, Palette::kLemon, Palette::kSky};
        for (int i = 0; i < 16; ++i) {
            const double x = scatter.Between(width * 0.15, width * 0.85);
            // Confetti that falls out at the bottom comes back in at the top. In a 256-pixel cel a
            // piece starting at 200 would reach 353.6 at t = 1 and is drawn at 97.6.
            const double y = std::fmod(scatter.Between(0, height) + t * height * 0.6, height);
            cairo_save(context);
            cairo_translate(context, x, y);
            cairo_rotate(context, scatter.Between(0, kPi) + t * 4);
            cairo_rectangle(context, -width * 0.03, -width * 0.015, width * 0.06, width * 0.03);
            // Restoring brings back the old transform but keeps the path, whose points were
            // already placed by the turned one. The fill below therefore works in the picture's
            // own space.
            cairo_restore(context);
            FillPaper(context, kColours[i % 4], {.edgeWidth = 1, .alpha = alpha});
        }
    };
}

CelPainter Defeat() {
    return [](cairo_t* context, double width, double height, double progress, int) {
        const double t = Action(progress);
        const double alpha = FadeOut(progress);
        const double size = std::min(width, height) * 0.5;
        // The flash takes the first half of the action and its opacity reaches 0 just as the
        // branch ends, so it does not vanish with a jump. At t = 0.25 the opacity is 0.5.
        if (t < 0.5) {
            Burst(context, width * 0.5, height * 0.5, size * (0.4 + 0.8 * t), size * 0.25, 10, "defeat flash");
            FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 2, .alpha = 1.0 - t * 2});
        }
        // The flash takes no draws from this scatter, so the scraps keep their courses when the
        // flash stops being painted.
        Scatter scatter("defeat scraps");
        static constexpr Rgb kColours[] = {Palette::kPlum, Palette::kSteel, Palette::kRose};
        for (int i = 0; i < 18; ++i) {
            const double angle = scatter.Between(0, 2 * kPi);
            const double reach = size * 0.85 * t * scatter.Between(0.5, 1.0);
            // The drop grows with the square of t, like a fall under gravity. In a 256-pixel cel
            // it is 9.6 pixels at t = 0.5 and 38.4 at t = 1.
            const double fall = size * 0.3 * t * t;
            cairo_save(context);
            cairo_translate(context, width * 0.5 + std::cos(angle) * reach, height * 0.5 + std::sin(angle) * reach + fall);
            // Each scrap gets its own turning speed, up to 6 radians either way over the whole
            // action.
            cairo_rotate(context, angle + t * scatter.Between(-6, 6));
            const double scrap = size * scatter.Between(0.05, 0.1);
            Polygon(context, {{-scrap, -scrap * 0.6}, {scrap, -scrap * 0.3}, {scrap * 0.4, scrap * 0.7}});
            cairo_restore(context);
            FillPaper(context, kColours[i % 3], {.edgeWidth = 1.5, .alpha = alpha});
        }
    };
}

CelPainter Footprints() {
    return [](cairo_t* context, double width, double height, double progress, int) {
        const double alpha = FadeOut(progress);
        for (int step = 0; step < 2; ++step) {
            // The first print appears over the first half of the action and the second over the
            // other half. At an action of 0.75 they stand at 1.0 and 0.5.
            const double shown = std::clamp(Action(progress) * 2.0 - step, 0.0, 1.0);
            if (shown <= 0.0) {
                continue;
            }
            const double x = width * (0.32 + 0.36 * step);
            const double y = height * (step == 0 ? 0.62 : 0.48);
            Ellipse(context, x, y, width * 0.09, height * 0.16);
            for (int toe = 0; toe < 3; ++toe) {
                CutCircle(context, x - width * 0.06 + toe * width * 0.06, y - height * 0.2, width * 0.03, "toe");
            }
            // Each print is filled inside the loop because the two have different opacities.
            FillPaper(context, Darker(Palette::kPlum, 0.2), {.edgeWidth = 1.5, .alpha = alpha * shown});
        }
    };
}

CelPainter Refusal() {
    return [](cairo_t* context, double width, double height, double progress, int cel) {
        const double alpha = FadeOut(progress);
        // The side follows the cel number, so the cross jumps across on every cel whatever the cel
        // count. The swing starts at 5% of the width and dies out as the action ends.
        const double shake = (cel % 2 == 0 ? 1 : -1) * width * 0.05 * (1.0 - Action(progress));
        // The argument reaches 1 at a quarter of the progress and goes on up to 4, so Pop has to
        // accept values above 1.
        const double size = std::min(width, height) * 0.36 * Pop(progress * 4);
        cairo_save(context);
        cairo_translate(context, width * 0.5 + shake, height * 0.5);
        // The two bars below form an upright plus, and this eighth of a turn makes it a diagonal
        // cross.
        cairo_rotate(context, kPi / 4);
        RoundedRect(context, -size, -size * 0.22, size * 2, size * 0.44, size * 0.2);
        RoundedRect(context, -size * 0.22, -size, size * 0.44, size * 2, size * 0.2);
        cairo_restore(context);
        FillPaper(context, Palette::kStampRed, {.edgeWidth = 3, .alpha = alpha});
    };
}

CelPainter Glow(int shape) {
    return [shape](cairo_t* context, double width, double height, double progress, int) {
        // One whole sine wave, so the last cel leads back into the first and the glow can loop.
        // The pulse is 0.5 at the start, 1 at a quarter and 0 at three quarters. It drives both
        // size and opacity, and there is no fade at the end.
        const double pulse = 0.5 + 0.5 * std::sin(progress * 2 * kPi);
        const double scale = 0.8 + 0.15 * pulse;
        const double cx = width * 0.5;
        const double cy = height * 0.5;
        const double half = std::min(width, height) * 0.45 * scale;
        // Any value other than 0 and 1 draws the stick.
        if (shape == 0) {
            CutCircle(context, cx, cy, half, "glow circle");
        } else if (shape == 1) {
            Polygon(context, {{cx - half, cy + half}, {cx + half, cy + half}, {cx, cy - half}});
        } else {
            RoundedRect(context, cx - half * 0.3, cy - half, half * 0.6, half * 2, half * 0.2);
        }
        FillPaper(context, Palette::kLemon, {.edgeWidth = 0, .grain = 0.1, .alpha = 0.25 + 0.35 * pulse});
    };
}

CelPainter Sparkles(Rgb colour) {
    return [colour](cairo_t* context, double width, double height, double progress, int) {
        Scatter scatter("sparkles");
        const double alpha = FadeOut(progress);
        for (int i = 0; i < 7; ++i) {
            const double phase = scatter.Next();
            // The negative half of the wave is cut to 0, so a star shows for half of its cycle.
            // With a phase of 0.25 it is largest at progress 0 and gone at 0.5.
            const double twinkle = std::max(0.0, std::sin((progress + phase) * 2 * kPi));
            Star(context, scatter.Between(width * 0.15, width * 0.85), scatter.Between(height * 0.15, height * 0.85),
                 width * 0.1 * twinkle, width * 0.03 * twinkle, 4);
        }
        FillPaper(context, colour, {.edgeWidth = 1.5, .alpha = alpha});
    };
}

CelPainter Ring(Rgb colour) {
    return [colour](cairo_t* context, double width, double height, double progress, int) {
        const double t = Action(progress);
        // Even-odd filling makes the inner circle a hole, whichever way the two circles are wound.
        cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
        const double radius = std::min(width, height) * (0.1 + 0.38 * t);
        CutCircle(context, width * 0.5, height * 0.5, radius, "ring");
        // The hole grows from 70% to 90% of the radius, so the band gets thinner in proportion as
        // the ring spreads.
        CutCircle(context, width * 0.5, height * 0.5, radius * (0.7 + 0.2 * t), "ring hole");
        FillPaper(context, colour, {.edgeWidth = 2, .alpha = FadeOut(progress)});
    };
}

CelPainter CurtainCall() {
    return [](cairo_t* context, double width, double height, double progress, int) {
        const double t = Action(progress);
        const double alpha = FadeOut(progress);
        const double cx = width * 0.5;
        const double cy = height * 0.5;
        const double size = std::min(width, height) * 0.5;
        static constexpr Rgb kPetals[] = {Palette::kRose, Palette::kDuskPink, Palette::kPeach};
        for (int ring = 0; ring < 3; ++ring) {
            // Each ring starts a little after the one before: at t = 0, about 0.16 and about 0.31.
            // The last is fully open at about 0.94, before the action ends.
            const double open = std::clamp(t * 1.6 - ring * 0.25, 0.0, 1.0);
            const int petals = 6 + ring * 2;
            for (int i = 0; i < petals; ++i) {
                const double angle = i * 2 * kPi / petals + ring * 0.3 + t * 0.5;
                // Later rings are smaller, with factors 0.8, 0.58 and 0.36. They have to be
                // painted in this order, or the large petals would cover the small ones.
                const double reach = size * (0.8 - ring * 0.22) * Pop(open);
                cairo_save(context);
                cairo_translate(context, cx, cy);
                cairo_rotate(context, angle);
                // The ellipse lies off the centre along the turned x axis, reaching from 0.05 to
                // 1.05 of the reach, so the petals fan out from the middle.
                Ellipse(context, reach * 0.55, 0, reach * 0.5, reach * 0.2);
                cairo_restore(context);
            }
            FillPaper(context, kPetals[ring], {.edgeWidth = 3, .alpha = alpha});
        }
        CutCircle(context, cx, cy, size * 0.14 * Pop(t * 2), "flower heart");
        FillPaper(context, Palette::kLemon, {.edgeWidth = 2.5, .alpha = alpha});
        Scatter scatter("streamers");
        for (int i = 0; i < 10; ++i) {
            const double angle = scatter.Between(0, 2 * kPi);
            SetColour(context, kPetals[i % 3], alpha);
            cairo_set_line_width(context, size * 0.025);
            // Every distance is multiplied by t, so a streamer starts as a point at the centre and
            // grows outward. At t = 1 in a 512-pixel cel it runs from 128 to about 251 pixels out.
            cairo_move_to(context, cx + std::cos(angle) * size * 0.5 * t, cy + std::sin(angle) * size * 0.5 * t);
            cairo_curve_to(context, cx + std::cos(angle + 0.3) * size * 0.7 * t, cy + std::sin(angle + 0.3) * size * 0.7 * t,
                           cx + std::cos(angle - 0.2) * size * 0.8 * t, cy + std::sin(angle - 0.2) * size * 0.8 * t,
                           cx + std::cos(angle) * size * 0.98 * t, cy + std::sin(angle) * size * 0.98 * t);
            cairo_stroke(context);
        }
    };
}

} // namespace Baker::Effects
