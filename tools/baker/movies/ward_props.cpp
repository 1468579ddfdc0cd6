/*
 * Draws the ward's props with cairo as stacked paper shapes, each made by building a path and
 * filling it, so whatever is painted later covers what came before. The bed, drip and monitor move
 * the origin to their anchor and scale it, then work in fixed local pixels, with negative y above
 * the floor for the bed and drip. The heart works directly in the caller's coordinates, sized by
 * its own width. Nothing is kept between calls: pose, fluid level, drop and pulse all follow from
 * the arguments, so a frame can be painted on its own.
 */
#include "tools/baker/movies/ward_props.hpp"

#include "tools/baker/core/paper.hpp"
#include "tools/baker/core/shapes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Baker::Movies {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr Rgb kBedMetal{0.80, 0.82, 0.86};
constexpr Rgb kPaleSkin{0.86, 0.86, 0.88};
constexpr Rgb kRosySkin{1.0, 0.86, 0.76};
constexpr Rgb kHair{0.30, 0.20, 0.20};
constexpr Rgb kGown = Palette::kSky;
constexpr Rgb kBlanket{0.96, 0.62, 0.62};
constexpr Rgb kDripFluid{0.78, 0.88, 0.96};
constexpr Rgb kScreen{0.08, 0.20, 0.18};
constexpr Rgb kLifeRed{0.88, 0.22, 0.30};

/// The mattress's top above the floor, in bed pixels.
constexpr double kMattressTop = -62.0;
/// Where the patient's body bends when sitting up.
constexpr double kHipX = -10.0;
// The hip lies 16 pixels above the mattress, at y -78, and both the torso and the head swing
// around it.
constexpr double kHipY = kMattressTop - 16.0;
// Measured from the hip, not the neck: the torso reaches 60 pixels up and the head's radius is 22,
// so the two overlap by 2 pixels at any angle.
constexpr double kNeckToHead = 80.0;
constexpr double kHeadRadius = 22.0;

// Paints only what lies behind the patient. The footboard is left to PaintPatientInBed, which adds
// it after the blanket.
void PaintBedBack(cairo_t* context) {
    for (const double x : {-104.0, 96.0}) {
        cairo_rectangle(context, x, -34, 8, 34);
        FillPaper(context, Darker(kBedMetal, 0.2), {.edgeWidth = 1.5});
    }
    RoundedRect(context, -122, -140, 16, 140, 6);
    FillPaper(context, kBedMetal, {.edgeWidth = 2});
    cairo_rectangle(context, -112, -44, 224, 14);
    FillPaper(context, kBedMetal, {.edgeWidth = 1.5});
    RoundedRect(context, -108, kMattressTop, 216, 26, 8);
    FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 1.8});
    Ellipse(context, -86, kMattressTop - 6, 32, 13);
    FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 1.8});
}

// Works in a frame whose origin is the hip, so turning that frame tilts arms, hands and gown
// together. There are no legs; the blanket stands in for them.
void PaintTorso(cairo_t* context, double angle, const PatientLook& look) {
    const Rgb skin = Mix(kPaleSkin, kRosySkin, look.health);
    cairo_save(context);
    cairo_translate(context, kHipX, kHipY);
    cairo_rotate(context, angle);
    // The arms come before the gown, which covers their inner 2 pixels and hides the joins.
    for (const double x : {-27.0, 16.0}) {
        RoundedRect(context, x, -54, 11, 44, 5);
        FillPaper(context, Darker(kGown, 0.08), {.edgeWidth = 1.5});
        CutCircle(context, x + 5.5, -8, 6, "patient hand");
        FillPaper(context, skin, {.edgeWidth = 1.2});
    }
    RoundedRect(context, -18, -60, 36, 64, 12);
    FillPaper(context, kGown, {.edgeWidth = 2});
    SetColour(context, Palette::kPaperWhite, 0.8);
    for (const double y : {-46.0, -32.0, -18.0}) {
        Ellipse(context, 0, y, 2.5, 2.5);
        cairo_fill(context);
    }
    cairo_restore(context);
}

void PaintFace(cairo_t* context, const PatientLook& look) {
    SetColour(context, Palette::kInk);
    cairo_set_line_width(context, 2.2);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    for (const double side : {-1.0, 1.0}) {
        if (look.eyesOpen) {
            Ellipse(context, side * 8, 1, 2.6, 3.4);
            cairo_fill(context);
        } else {
            // Without a new sub-path cairo_arc would draw a line from the current point to the
            // lid. As y grows downwards, the angles 0.2 to 0.8 pi give the lower part of the
            // circle, a lid curving down.
            cairo_new_sub_path(context);
            cairo_arc(context, side * 8, -1, 4.5, kPi * 0.2, kPi * 0.8);
            cairo_stroke(context);
        }
    }
    // A smile that grows with health; a flat, tired mouth while ill.
    const double curve = 1.0 + 5.0 * look.health;
    cairo_move_to(context, -6, 10);
    // A Bézier with both control points at the same depth sinks to three quarters of it: about
    // 0.75 pixels at health 0 and 4.5 at health 1.
    cairo_curve_to(context, -3, 10 + curve, 3, 10 + curve, 6, 10);
    cairo_stroke(context);
    if (look.health > 0.0) {
        SetColour(context, Palette::kRose, 0.45 * look.health);
        for (const double side : {-1.0, 1.0}) {
            Ellipse(context, side * 13, 7, 4.5, 3);
            cairo_fill(context);
        }
    }
}

void PaintHead(cairo_t* context, double angle, const PatientLook& look) {
    // The head's place is worked out from the angle instead of turning the context, so the face
    // stays upright while the body leans. Lying (-90 degrees) puts it at (-90, -78) over the
    // pillow, sitting (0) at (-10, -158).
    const double headX = kHipX + kNeckToHead * std::sin(angle);
    const double headY = kHipY - kNeckToHead * std::cos(angle);
    cairo_save(context);
    cairo_translate(context, headX, headY);
    // Lying, the head tips back onto the pillow.
    cairo_rotate(context, -0.35 * (1.0 - look.sitUp));
    CutCircle(context, 0, 0, kHeadRadius, "patient head");
    FillPaper(context, Mix(kPaleSkin, kRosySkin, look.health), {.edgeWidth = 2});
    cairo_new_sub_path(context);
    // The arc runs over the crown from left to right, and the curve then returns across the
    // forehead as the fringe.
    cairo_arc(context, 0, -2, kHeadRadius + 1.5, kPi * 1.02, kPi * 1.98);
    cairo_curve_to(context, 14, -12, -4, -6, -kHeadRadius - 1, -4);
    cairo_close_path(context);
    FillPaper(context, kHair, {.edgeWidth = 1.5});
    PaintFace(context, look);
    cairo_restore(context);
}

void PaintBlanket(cairo_t* context, const PatientLook& look) {
    // Lying, the blanket reaches the shoulders; sitting up, it folds back to the hips.
    const double fold = -64.0 + 46.0 * look.sitUp;
    // The width shrinks as the fold moves right, so the foot end stays at x 114: 178 pixels wide
    // when lying, 96 when sitting.
    RoundedRect(context, fold, kMattressTop - 22, 114 - fold, 42, 12);
    FillPaper(context, kBlanket, {.edgeWidth = 2});
    SetColour(context, Palette::kPaperWhite, 0.55);
    // Stripes are counted from the fold and travel with it. Stopping before x 100 keeps the last
    // one inside the blanket.
    for (double x = fold + 30; x < 100; x += 26) {
        cairo_rectangle(context, x, kMattressTop - 20, 5, 38);
        cairo_fill(context);
    }
    RoundedRect(context, fold - 2, kMattressTop - 24, 16, 46, 6);
    FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 1.8});
}

// A bell curve that is 1 at centre and has dropped to 1/e, about 0.37, one width away.
double Bump(double x, double centre, double width) {
    const double d = (x - centre) / width;
    return std::exp(-d * d);
}

/// One heartbeat's trace, phase 0 to 1: a small wave, the sharp spike, a slower wave after.
double HeartTrace(double phase) {
    // Every bump has faded to almost nothing at phase 0 and 1, so repeated beats join without a
    // step. The spike at 0.30 reaches about 1.
    return 0.12 * Bump(phase, 0.12, 0.035) - 0.15 * Bump(phase, 0.27, 0.012) + Bump(phase, 0.30, 0.014) -
           0.3 * Bump(phase, 0.33, 0.012) + 0.25 * Bump(phase, 0.55, 0.06);
}

void HeartPath(cairo_t* context, double centreX, double centreY, double size) {
    constexpr int kSteps = 72;
    // The classic heart curve spans 32 units across; its middle is 2.5 units below the origin.
    const double unit = size / 32.0;
    cairo_new_sub_path(context);
    for (int step = 0; step < kSteps; ++step) {
        const double t = 2.0 * kPi * step / kSteps;
        const double x = 16.0 * std::pow(std::sin(t), 3);
        // The formula is negated because cairo's y grows downwards. At size 64 a unit is 2 pixels,
        // which puts the notch 15 pixels above the centre and the tip 29 below.
        const double y = -(13.0 * std::cos(t) - 5.0 * std::cos(2 * t) - 2.0 * std::cos(3 * t) - std::cos(4 * t)) - 2.5;
        cairo_line_to(context, centreX + x * unit, centreY + y * unit);
    }
    cairo_close_path(context);
}

} // namespace

void PaintPatientInBed(cairo_t* context, double centreX, double floorY, double scale, const PatientLook& look) {
    // Turns sitUp into a lean around the hip: 0 gives -90 degrees, 0.5 gives -45 and 1 gives
    // upright.
    const double angle = -kPi * 0.5 * (1.0 - std::clamp(look.sitUp, 0.0, 1.0));
    cairo_save(context);
    cairo_translate(context, centreX, floorY);
    cairo_scale(context, scale, scale);
    PaintBedBack(context);
    PaintTorso(context, angle, look);
    PaintHead(context, angle, look);
    PaintBlanket(context, look);
    // The footboard comes last so that it covers the blanket's end.
    RoundedRect(context, 104, -100, 16, 100, 6);
    FillPaper(context, kBedMetal, {.edgeWidth = 2});
    cairo_restore(context);
}

void PaintDrip(cairo_t* context, double x, double floorY, double scale, double level, double dropPhase) {
    cairo_save(context);
    cairo_translate(context, x, floorY);
    cairo_scale(context, scale, scale);
    RoundedRect(context, -28, -8, 56, 8, 3);
    FillPaper(context, Darker(kBedMetal, 0.25), {.edgeWidth = 1.5});
    cairo_rectangle(context, -3, -204, 6, 198);
    cairo_rectangle(context, -22, -204, 44, 5);
    FillPaper(context, kBedMetal, {.edgeWidth = 1.5});
    // The tube hangs in a loop towards the bed.
    SetColour(context, Palette::kPaperWhite, 0.9);
    cairo_set_line_width(context, 3);
    cairo_move_to(context, -14, -112);
    cairo_curve_to(context, -14, -40, 30, -30, 60, -72);
    cairo_stroke(context);
    RoundedRect(context, -34, -196, 40, 58, 10);
    // The outline is copied before it is filled, because it is needed again to clip the fluid. The
    // copy is owned here and destroyed below.
    cairo_path_t* bag = cairo_copy_path(context);
    FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 1.8, .alpha = 0.8});
    cairo_save(context);
    cairo_append_path(context, bag);
    cairo_clip(context);
    // The surface rises from y -140 when empty to -194 when full; half full is -167. The 60-pixel
    // rectangle reaches below the bag at any level, and the clip trims it.
    const double fluidTop = -140 - 54 * std::clamp(level, 0.0, 1.0);
    cairo_rectangle(context, -36, fluidTop, 44, 60);
    FillPaper(context, kDripFluid, {.edgeWidth = 0, .grain = 0.2});
    cairo_restore(context);
    cairo_path_destroy(bag);
    RoundedRect(context, -19, -136, 10, 22, 3);
    FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 1.5, .alpha = 0.85});
    // A drop swells under the bag, then falls through the chamber.
    const double swell = std::min(1.0, dropPhase * 2.0);
    // The first half of dropPhase grows the drop, the second lets it fall. Squaring fall makes it
    // speed up: at 0.75 it has dropped 3.5 of its 14 pixels.
    const double fall = std::max(0.0, dropPhase * 2.0 - 1.0);
    Ellipse(context, -14, -132 + 14 * fall * fall, 2.8 * swell, 3.4 * swell);
    SetColour(context, Darker(kDripFluid, 0.35));
    cairo_fill(context);
    cairo_restore(context);
}

void PaintMonitor(cairo_t* context, double x, double y, double scale, double seconds, double beatSeconds) {
    constexpr double kScreenLeft = 8.0;
    constexpr double kScreenWidth = 94.0;
    constexpr double kShownSeconds = 2.4;
    cairo_save(context);
    cairo_translate(context, x, y);
    cairo_scale(context, scale, scale);
    RoundedRect(context, 0, 0, 110, 80, 8);
    FillPaper(context, Darker(kBedMetal, 0.15), {.edgeWidth = 2, .shadowOffset = 3});
    RoundedRect(context, kScreenLeft, 8, kScreenWidth, 50, 4);
    FillPaper(context, kScreen, {.edgeWidth = 1.5, .grain = 0.15});
    for (const double knobX : {20.0, 36.0}) {
        CutCircle(context, knobX, 68, 4, "monitor knob");
        FillPaper(context, Palette::kSteel, {.edgeWidth = 1});
    }
    SetColour(context, Palette::kMint);
    cairo_set_line_width(context, 2);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    double headY = 36.0;
    for (int step = 0; step <= 94; ++step) {
        // One sample per pixel: the right edge shows the present and the left edge 2.4 seconds
        // earlier, so the trace scrolls left.
        const double time = seconds - (kScreenWidth - step) / kScreenWidth * kShownSeconds;
        // std::fmod keeps the sign of its first argument, so 100 beats are added to lift times
        // before the start above zero. With 0.8-second beats, time -1.2 becomes 78.8 and gives
        // phase 0.5.
        const double phase = beatSeconds > 0.0 ? std::fmod(time + 100.0 * beatSeconds, beatSeconds) / beatSeconds : 0.0;
        headY = 36.0 - (beatSeconds > 0.0 ? HeartTrace(phase) : 0.0) * 20.0;
        cairo_line_to(context, kScreenLeft + step, headY);
    }
    cairo_stroke(context);
    // headY still holds the newest sample, so the dot rides the trace's leading end.
    Ellipse(context, kScreenLeft + kScreenWidth, headY, 2.5, 2.5);
    SetColour(context, Lighter(Palette::kMint, 0.6));
    cairo_fill(context);
    cairo_restore(context);
}

void PaintLifeHeart(cairo_t* context, double centreX, double centreY, double size, double fill, double seconds) {
    HeartPath(context, centreX, centreY, size);
    cairo_path_t* heart = cairo_copy_path(context);
    FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 0, .alpha = 0.6});
    cairo_save(context);
    cairo_append_path(context, heart);
    cairo_clip(context);
    const double bottom = centreY + size * 0.48;
    // At size 200 and fill 0.5 the surface lies 4 pixels below the centre. At fill 0 even the
    // wave's crests stay just under the heart's tip.
    const double level = bottom - size * 0.92 * std::clamp(fill, 0.0, 1.0);
    const double wave = size * 0.025;
    cairo_move_to(context, centreX - size, bottom + 2);
    // The surface runs slightly past both sides of the heart, so the sloping ends of the shape
    // fall outside the clip.
    for (double x = -size * 0.55; x <= size * 0.55; x += size / 40) {
        cairo_line_to(context, centreX + x, level + wave * std::sin(x / size * 9.0 + seconds * 2.6));
    }
    cairo_line_to(context, centreX + size, bottom + 2);
    cairo_close_path(context);
    FillPaper(context, kLifeRed, {.edgeWidth = 1.5, .grain = 0.3});
    Ellipse(context, centreX - size * 0.22, centreY - size * 0.2, size * 0.09, size * 0.13);
    SetColour(context, Palette::kPaperWhite, 0.7);
    cairo_fill(context);
    cairo_restore(context);
    // The outline is stroked after the clip is lifted, which would otherwise cut away its outer
    // half.
    cairo_append_path(context, heart);
    SetColour(context, Darker(Palette::kRose, 0.5));
    cairo_set_line_width(context, std::max(2.0, size * 0.025));
    cairo_stroke(context);
    cairo_path_destroy(heart);
}

} // namespace Baker::Movies
