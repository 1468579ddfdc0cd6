/*
 * Paints the effects that cross or cover the screen, along with the turning bike and the talking
 * assistant. Each function returns a CelPainter that works out its cel afresh from the size,
 * progress and cel number. The whirl and the stride do all their moving while Action runs from 0
 * to 1, in the first half of the cels, and FadeOut clears them in the second. The bike and the
 * assistant ignore progress and go by the cel number alone. Petal and NurseLeg only add outlines
 * to the path, which their callers then fill.
 */
#include "tools/baker/animations/effect_painters.hpp"
#include "tools/baker/animations/effect_timing.hpp"
#include "tools/baker/core/lettering.hpp"
#include "tools/baker/core/painters/item_painters.hpp"
#include "tools/baker/core/painters/scene_painters.hpp"
#include "tools/baker/core/scatter.hpp"
#include "tools/baker/core/shapes.hpp"

#include <cmath>
#include <numbers>

namespace Baker::Effects {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kWhirlArms = 5;
constexpr int kPetalsPerArm = 9;
/// When, in the nurse's stride, each foot comes down (the footstep sounds fall there).
constexpr double kFirstStep = 0.13;
// Both values are on Action's scale, which runs twice as fast as progress: steps at 0.13, 0.55 and
// 0.97 fall at progress 0.065, 0.275 and 0.485.
constexpr double kStepInterval = 0.42;

/// A dark frame round the screen whose clear middle has the given radius.
void Vignette(cairo_t* context, double width, double height, double clearRadius, double alpha) {
    const double cx = width * 0.5;
    const double cy = height * 0.5;
    // Cairo extends a gradient's end colours by default, so the middle stays clear and the corners
    // beyond the outer circle stay dark.
    cairo_pattern_t* shade = cairo_pattern_create_radial(cx, cy, clearRadius, cx, cy, clearRadius + height * 0.35);
    const Rgb dark = Darker(Palette::kPlum, 0.6);
    cairo_pattern_add_color_stop_rgba(shade, 0, dark.r, dark.g, dark.b, 0.0);
    cairo_pattern_add_color_stop_rgba(shade, 1, dark.r, dark.g, dark.b, 0.75 * alpha);
    cairo_rectangle(context, 0, 0, width, height);
    cairo_set_source(context, shade);
    cairo_fill(context);
    // The context holds its own reference to the pattern; this gives up only the one from its
    // creation.
    cairo_pattern_destroy(shade);
}

// Size is half the petal's length, and the point at x, y is its middle.
void Petal(cairo_t* context, double x, double y, double angle, double size) {
    cairo_save(context);
    cairo_translate(context, x, y);
    cairo_rotate(context, angle);
    cairo_move_to(context, -size, 0);
    cairo_curve_to(context, -size * 0.3, -size * 0.6, size * 0.5, -size * 0.5, size, 0);
    cairo_curve_to(context, size * 0.5, size * 0.5, -size * 0.3, size * 0.6, -size, 0);
    cairo_close_path(context);
    cairo_restore(context);
}

// The leg hangs from the hip and turns about it. The shoe reaches farther to the right, the way
// she walks.
void NurseLeg(cairo_t* context, double hipX, double hipY, double angle, double length) {
    cairo_save(context);
    cairo_translate(context, hipX, hipY);
    cairo_rotate(context, angle);
    RoundedRect(context, -length * 0.09, 0, length * 0.18, length, length * 0.08);
    RoundedRect(context, -length * 0.12, length * 0.92, length * 0.34, length * 0.14, length * 0.06);
    cairo_restore(context);
}

} // namespace

CelPainter LayerWhirl(bool moveIn) {
    return [moveIn](cairo_t* context, double width, double height, double progress, int) {
        const double t = Action(progress);
        const double alpha = FadeOut(progress);
        // The outermost petal stands at about 0.92 of this reach, which is half the screen's
        // diagonal, so at full travel the whirl extends to the corners.
        const double reachMax = std::hypot(width, height) * 0.55;
        // Moving in, the petals spiral from the edges to the middle; moving out, from the middle away.
        const double travel = moveIn ? 1.0 - t : t;
        Vignette(context, width, height, height * (moveIn ? 0.55 - 0.3 * t : 0.25 + 0.3 * t), alpha);
        static constexpr Rgb kColours[] = {Palette::kDuskPink, Palette::kPeach, Palette::kRose, Palette::kPaperWhite};
        for (int arm = 0; arm < kWhirlArms; ++arm) {
            for (int petal = 0; petal < kPetalsPerArm; ++petal) {
                const double along = static_cast<double>(petal) / kPetalsPerArm;
                const double reach = reachMax * (0.25 + 0.75 * along) * (0.35 + 0.65 * travel);
                // The two directions turn opposite ways. With travel reversed too, moving out
                // retraces moving in, apart from a fixed turn of 3 radians.
                const double angle = arm * 2 * kPi / kWhirlArms + along * 2.2 + t * (moveIn ? 3.0 : -3.0);
                Petal(context, width * 0.5 + std::cos(angle) * reach, height * 0.5 + std::sin(angle) * reach,
                      angle + kPi / 2, 18 + 34 * along);
            }
            // Each arm has one colour, so it is filled by itself. The 4 must match the number of
            // colours; the fifth arm takes the first one again.
            FillPaper(context, kColours[arm % 4], {.edgeWidth = 2, .alpha = alpha * 0.9});
        }
    };
}

CelPainter NurseStride() {
    return [](cairo_t* context, double width, double height, double progress, int) {
        const double t = Action(progress);
        const double alpha = FadeOut(progress);
        // She walks from 300 pixels left of the screen to 300 right of it, which hides the skirt,
        // 200 to each side, at both ends.
        const double hipX = -300 + (width + 600) * t;
        // Phase is a whole multiple of pi at each footstep: the legs are then widest apart and the
        // body lowest. Midway, at t 0.34, the legs pass each other and the body is 14 pixels
        // higher.
        const double phase = (t - kFirstStep) / kStepInterval * kPi;
        const double swing = 0.38 * std::cos(phase);
        const double bob = 14 * std::abs(std::sin(phase));
        const double hipY = height * 0.42 - bob;
        const double legLength = height * 0.5;
        // The figure is painted opaque into a group and faded as one, so the legs never show
        // through the skirt.
        cairo_push_group(context);
        NurseLeg(context, hipX - 40, hipY, swing, legLength);
        FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 3});
        NurseLeg(context, hipX + 40, hipY, -swing, legLength);
        FillPaper(context, Lighter(Palette::kPeach, 0.3), {.edgeWidth = 3});
        // The skirt and a hand holding a clipboard; her top is off the screen.
        cairo_move_to(context, hipX - 200, hipY + 40);
        cairo_line_to(context, hipX - 120, -10);
        cairo_line_to(context, hipX + 120, -10);
        cairo_line_to(context, hipX + 200, hipY + 40);
        cairo_close_path(context);
        FillPaper(context, Palette::kDuskPink, {.edgeWidth = 4, .shadowOffset = 10});
        cairo_rectangle(context, hipX - 160, hipY - 10, 320, 24);
        FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 2});
        cairo_rectangle(context, hipX - 20, hipY - 150, 40, 130);
        cairo_rectangle(context, hipX - 60, hipY - 110, 120, 40);
        FillPaper(context, Palette::kStampRed, {.edgeWidth = 2});
        cairo_pop_group_to_source(context);
        cairo_paint_with_alpha(context, alpha);
        // The call chime written across the top.
        DrawCentredText(context, "ピンポーン！", width * 0.5, height * 0.12,
                        {.size = 72, .fill = Palette::kStampRed, .outline = Palette::kPaperWhite, .outlineWidth = 5,
                         .alpha = alpha * std::min(1.0, progress * 8)});
    };
}

CelPainter BikeTurning() {
    return [](cairo_t* context, double width, double height, double progress, int cel) {
        (void)progress;
        // Four cels give 0, 0.25, 0.5 and 0.75, whereas progress would end on 1. Dividing by 4.0
        // rather than 4 keeps the fraction.
        Items::PaintBike(context, width, height, cel / 4.0);
    };
}

CelPainter AssistantTalking() {
    return [](cairo_t* context, double width, double height, double, int cel) {
        // A round speech bubble with the assistant inside, the tail towards the words on the left.
        Polygon(context, {{12, height * 0.62}, {width * 0.3, height * 0.5}, {width * 0.3, height * 0.72}});
        CutCircle(context, width * 0.55, height * 0.55, width * 0.43, "assistant bubble", 0.03);
        // Tail and circle are filled as one path, so they share one colour and one shadow.
        FillPaper(context, Lighter(Palette::kDuskPink, 0.55), {.edgeWidth = 2.5, .shadowOffset = 4});
        cairo_save(context);
        cairo_translate(context, width * 0.06, height * 0.05);
        cairo_scale(context, 0.9, 0.9);
        // The first flag is set on odd cels, the second only on cel 3, so a sequence needs at
        // least four cels to show both.
        Scenes::PaintAssistant(context, width, height, cel % 2 == 1, cel == 3);
        cairo_restore(context);
    };
}

} // namespace Baker::Effects
