/*
 * Builds the nurse from overlapping paper pieces, measured from a point between her feet with y
 * negative upwards. PaintNurse turns the pose into one leg angle and a small lift, moves and
 * scales the context, and paints from back to front. Limbs turn around their own joint inside a
 * saved context, so a piece never disturbs the next. The figure is drawn facing right and mirrored
 * for the other side.
 */
#include "tools/baker/movies/nurse_figure.hpp"

#include "tools/baker/core/paper.hpp"
#include "tools/baker/core/shapes.hpp"

#include <cmath>
#include <numbers>

namespace Baker::Movies {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr Rgb kDress{0.96, 0.56, 0.66};
constexpr Rgb kSkin{1.0, 0.86, 0.76};
constexpr Rgb kHair{0.36, 0.22, 0.24};
constexpr Rgb kStocking{0.97, 0.95, 0.93};
constexpr Rgb kShoe{0.55, 0.28, 0.36};

// Hangs the leg from a hip 46 above the floor and turns it there. The sole reaches 45 below the
// hip, about floor level when upright, and the hem painted later at -44 hides the joint.
void PaintLeg(cairo_t* context, double hipX, double swing) {
    cairo_save(context);
    cairo_translate(context, hipX, -46);
    cairo_rotate(context, swing);
    RoundedRect(context, -5, 0, 10, 42, 4);
    FillPaper(context, kStocking, {.edgeWidth = 1.5});
    // Runs from -6 to 11, so the toe points the way she faces.
    RoundedRect(context, -6, 36, 17, 9, 4);
    FillPaper(context, kShoe, {.edgeWidth = 1.5});
    cairo_restore(context);
}

// Turns the arm around the shoulder. At 0 it hangs straight down, and a negative angle brings the
// hand forward and up, because y runs downwards.
void PaintArm(cairo_t* context, double shoulderX, double angle) {
    cairo_save(context);
    cairo_translate(context, shoulderX, -92);
    cairo_rotate(context, angle);
    RoundedRect(context, -5, -2, 10, 36, 5);
    FillPaper(context, kDress, {.edgeWidth = 1.5});
    CutCircle(context, 0, 36, 6, "nurse hand");
    FillPaper(context, kSkin, {.edgeWidth = 1.2});
    cairo_restore(context);
}

void PaintBody(cairo_t* context) {
    cairo_move_to(context, -14, -100);
    cairo_line_to(context, 14, -100);
    cairo_curve_to(context, 20, -80, 28, -60, 30, -44);
    cairo_line_to(context, -30, -44);
    cairo_curve_to(context, -28, -60, -20, -80, -14, -100);
    cairo_close_path(context);
    FillPaper(context, kDress, {.edgeWidth = 2});
    // The apron, and its red cross.
    RoundedRect(context, -13, -84, 26, 38, 5);
    FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 1.5});
    cairo_rectangle(context, -2, -78, 4, 12);
    // Both bars share the middle (0, -72) and are filled as one path, which gives the cross an
    // even colour.
    cairo_rectangle(context, -6, -74, 12, 4);
    SetColour(context, Palette::kStampRed);
    cairo_fill(context);
}

// The order matters: back hair, face, fringe, cap, then features, where later pieces cover the
// edges of earlier ones.
void PaintHead(cairo_t* context) {
    // Hair behind: a bob with a little tail.
    Ellipse(context, -5, -118, 22, 21);
    FillPaper(context, kHair, {.edgeWidth = 1.8});
    CutCircle(context, 2, -120, 18, "nurse face");
    FillPaper(context, kSkin, {.edgeWidth = 1.8});
    // Starts the fringe afresh; otherwise the arc could be joined by a line to a point left over
    // from before.
    cairo_new_sub_path(context);
    cairo_arc(context, 0, -122, 19.5, kPi * 1.05, kPi * 1.9);
    cairo_curve_to(context, 8, -128, -6, -124, -18, -114);
    cairo_close_path(context);
    FillPaper(context, kHair, {.edgeWidth = 1.5});
    // The cap with its cross.
    Polygon(context, {{-14, -138}, {16, -138}, {12, -150}, {-10, -150}});
    FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 1.5});
    cairo_rectangle(context, 0, -148, 3, 9);
    cairo_rectangle(context, -3, -145, 9, 3);
    SetColour(context, Palette::kStampRed);
    cairo_fill(context);
    // She looks the way she walks: the features sit towards the front.
    SetColour(context, Palette::kInk);
    Ellipse(context, 10, -119, 2.2, 3.2);
    cairo_fill(context);
    cairo_set_line_width(context, 1.8);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(context, 8, -109);
    cairo_curve_to(context, 10, -106, 13, -106, 15, -109);
    cairo_stroke(context);
    SetColour(context, Palette::kRose, 0.5);
    Ellipse(context, 4, -112, 4, 2.6);
    cairo_fill(context);
}

} // namespace

void PaintNurse(cairo_t* context, double x, double floorY, double scale, const NursePose& pose) {
    // One whole stride is one sine cycle of up to 0.45 radians, about 26 degrees.
    const double swing = pose.still ? 0.0 : std::sin(pose.stride * 2.0 * kPi) * 0.45;
    // Lifts her 3 pixels when the legs pass each other and sets her down when they are furthest
    // apart: stride 0 gives -3, stride 0.25 gives 0.
    const double bob = pose.still ? 0.0 : -std::abs(std::cos(pose.stride * 2.0 * kPi)) * 3.0;
    cairo_save(context);
    cairo_translate(context, x, floorY + bob);
    // A facing of -1 flips x around her own position because the move to x comes first.
    cairo_scale(context, scale * pose.facing, scale);
    PaintArm(context, -12, 0.15 - swing * 0.8);
    // The legs swing against each other, and so do the arms, at 0.8 of the angle.
    PaintLeg(context, -8, -swing);
    PaintLeg(context, 8, swing);
    PaintBody(context);
    PaintHead(context);
    // Painted last so that a raised arm passes in front of the head. Fully raised while still, the
    // angle is -2.75 radians, almost straight up.
    PaintArm(context, 12, -0.15 + swing * 0.8 - pose.armRaised * 2.6);
    cairo_restore(context);
}

} // namespace Baker::Movies
