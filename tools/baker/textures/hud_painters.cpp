/*
 * Builds painters for the life bar, the patient's face and the mood label. Each public function
 * only returns a callable; drawing happens when that is run with a cairo context and a picture
 * size. The painters work from back to front, laying down a path and then filling it, so the order
 * of calls decides what covers what. The mood picks the colours and the shapes of eyes and mouth.
 * Some measures scale with the picture while others are fixed pixels, so a new picture size
 * changes the proportions.
 */
#include "tools/baker/textures/hud_painters.hpp"

#include "tools/baker/core/lettering.hpp"
#include "tools/baker/core/shapes.hpp"

#include <cmath>
#include <numbers>

namespace Baker::Hud {

namespace {

constexpr double kPi = std::numbers::pi;
/// Where the frame's hole sits relative to the frame picture's centre (the face's offset).
constexpr double kHoleOffsetX = 10.0;
constexpr double kHoleOffsetY = 7.0;

/// A heartbeat trace across the given band, as a stroke.
void HeartbeatLine(cairo_t* context, double left, double right, double middle, double height, double lineWidth) {
    cairo_move_to(context, left, middle);
    const double beat = 70.0;
    // One beat is 70 units wide: flat for 28, a spike up at 33.6, a dip at 39.2, back to the
    // middle at 43.4, then flat. The beat's end point is clamped to right, so the trace finishes
    // there when the width is not a multiple of 70.
    for (double x = left; x < right; x += beat) {
        cairo_line_to(context, x + beat * 0.40, middle);
        cairo_line_to(context, x + beat * 0.48, middle - height * 0.45);
        cairo_line_to(context, x + beat * 0.56, middle + height * 0.40);
        cairo_line_to(context, x + beat * 0.62, middle);
        cairo_line_to(context, std::min(right, x + beat), middle);
    }
    cairo_set_line_width(context, lineWidth);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(context);
}

void Eye(cairo_t* context, double x, double y, double size, Mood mood) {
    SetColour(context, Palette::kInk);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(context, size * 0.35);
    switch (mood) {
    case Mood::Good: // closed in a smile
        // Cairo's angles run clockwise on a y-down picture, so 1.15π to 1.85π passes over the top
        // and gives an arch.
        cairo_arc(context, x, y + size * 0.3, size * 0.7, kPi * 1.15, kPi * 1.85);
        cairo_stroke(context);
        break;
    case Mood::Normal:
        Ellipse(context, x, y, size * 0.42, size * 0.55);
        cairo_fill(context);
        break;
    case Mood::Bad: // squeezed shut
        cairo_move_to(context, x - size * 0.6, y - size * 0.3);
        cairo_line_to(context, x + size * 0.2, y);
        cairo_line_to(context, x - size * 0.6, y + size * 0.3);
        cairo_stroke(context);
        break;
    }
}

void Mouth(cairo_t* context, double x, double y, double size, Mood mood) {
    SetColour(context, Darker(Palette::kRose, 0.3));
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(context, size * 0.12);
    switch (mood) {
    case Mood::Good:
        // The mirror case of the eye's arch: 0.2π to 0.8π passes through the bottom, so the
        // corners turn up.
        cairo_arc(context, x, y - size * 0.25, size * 0.45, kPi * 0.2, kPi * 0.8);
        cairo_stroke(context);
        break;
    case Mood::Normal:
        cairo_move_to(context, x - size * 0.3, y);
        cairo_line_to(context, x + size * 0.3, y);
        cairo_stroke(context);
        break;
    case Mood::Bad:
        // The centre lies below the mouth's position and the arc runs over the top, so the corners
        // turn down.
        cairo_arc(context, x, y + size * 0.35, size * 0.4, kPi * 1.2, kPi * 1.8);
        cairo_stroke(context);
        break;
    }
}

Rgb SkinOf(Mood mood) {
    switch (mood) {
    case Mood::Good:
        return Rgb{1.0, 0.86, 0.76};
    case Mood::Normal:
        return Rgb{0.97, 0.86, 0.80};
    case Mood::Bad:
        return Rgb{0.80, 0.84, 0.88};
    }
    // Reached only by a value outside the three moods; the switch has no default.
    return Palette::kPaperWhite;
}

} // namespace

Painter LifeBarFrame() {
    return [](cairo_t* context, double width, double height) {
        RoundedRect(context, 3, 3, width - 6, height - 6, height * 0.35);
        FillPaper(context, Palette::kPlum, {.edgeWidth = 2.5, .grain = 0.4});
        // The slot the bar fills: it starts 7 pixels in, where the bar's left end sits.
        const double slotTop = height * 0.5 - 2.5 - 13.0;
        RoundedRect(context, 7, slotTop, width - 14, 26, 8);
        FillPaper(context, Darker(Palette::kPlum, 0.55), {.edgeWidth = 1.5, .grain = 0.2});
        // Marks the slot's inner quarters. At width 214 the step is 50, giving marks at 57, 107
        // and 157; the next, 207, is past the limit of 204, so none lands on the slot's right end.
        for (double x = 7 + (width - 14) / 4; x < width - 10; x += (width - 14) / 4) {
            SetColour(context, Palette::kPaperWhite, 0.35);
            cairo_rectangle(context, x - 1, slotTop + 2, 2, 22);
            cairo_fill(context);
        }
    };
}

Painter LifeBar() {
    return [](cairo_t* context, double width, double height) {
        // The edge is drawn outside the shape, so the shape starts one edge width past the centre.
        constexpr double kEdge = 1.5;
        // The bar's shape lies in the right half of the picture. At width 400 it runs from 201.5
        // to 397.5, and with its 1.5 edge from 200, the exact centre, to 399.
        const double left = width * 0.5 + kEdge;
        RoundedRect(context, left, 1, width * 0.5 - 1 - kEdge * 2, height - 2, height * 0.3);
        FillPaper(context, Palette::kRose, {.edgeWidth = kEdge, .grain = 0.3});
        cairo_save(context);
        // The same outline again, this time as a clip: the highlight below is wider than the bar
        // and relies on it to be trimmed at the right end and the rounded corners. The save and
        // restore around it keep the clip from affecting later drawing.
        RoundedRect(context, left, 1, width * 0.5 - 1 - kEdge * 2, height - 2, height * 0.3);
        cairo_clip(context);
        SetColour(context, Lighter(Palette::kRose, 0.35));
        cairo_rectangle(context, left, 3, width * 0.5, height * 0.25);
        cairo_fill(context);
        SetColour(context, Palette::kPaperWhite, 0.9);
        HeartbeatLine(context, left + 6, width - 4, height * 0.55, height * 0.8, 2.5);
        cairo_restore(context);
    };
}

Painter PatientFace(Mood mood) {
    // The mood is captured by value, so the painter can be run long after this function has
    // returned.
    return [mood](cairo_t* context, double width, double height) {
        const double cx = width * 0.5;
        const double cy = height * 0.5;
        const double radius = std::min(width, height) * 0.5 - 3;
        CutCircle(context, cx, cy, radius, "face card", 0.015);
        FillPaper(context, mood == Mood::Bad ? Rgb{0.55, 0.62, 0.75} : Palette::kPeach, {.grain = 0.3});
        // The face itself with the nightcap over it.
        const double face = radius * 0.72;
        CutCircle(context, cx, cy + radius * 0.1, face, "face", 0.02);
        FillPaper(context, SkinOf(mood), {.edgeWidth = 2});
        // Drawn after the face so that it covers the forehead. Its lower edge stays above the
        // eyes, which sit at 0.1 of the face radius below the centre.
        Polygon(context, {{cx - face * 1.05, cy - face * 0.15},
                          {cx + face * 1.05, cy - face * 0.25},
                          {cx + face * 0.6, cy - face * 1.15},
                          {cx - face * 0.2, cy - face * 1.25}});
        FillPaper(context, Palette::kSky, {.edgeWidth = 2});
        // Sits by the cap's upper right corner. Its top is 1.35 face radii above the centre, about
        // 0.97 of the card's radius, so raising it much further would run out of the picture.
        CutCircle(context, cx + face * 0.7, cy - face * 1.15, face * 0.2, "pompom");
        FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 1.5});
        const double eyeY = cy + face * 0.1;
        Eye(context, cx - face * 0.38, eyeY, face * 0.16, mood);
        Eye(context, cx + face * 0.38, eyeY, face * 0.16, mood);
        Mouth(context, cx, cy + face * 0.55, face * 0.5, mood);
        if (mood == Mood::Good) {
            Ellipse(context, cx - face * 0.62, cy + face * 0.38, face * 0.16, face * 0.1);
            Ellipse(context, cx + face * 0.62, cy + face * 0.38, face * 0.16, face * 0.1);
            SetColour(context, Palette::kRose, 0.6);
            cairo_fill(context);
        }
        if (mood == Mood::Bad) {
            // A drop of sweat and a plaster on the cheek.
            cairo_move_to(context, cx + face * 0.8, cy - face * 0.35);
            // Two mirrored curves make the drop: down the right side to the round bottom, then up
            // the left side back to the pointed top, which closes the shape.
            cairo_curve_to(context, cx + face * 1.0, cy - face * 0.05, cx + face * 0.95, cy + face * 0.1,
                           cx + face * 0.8, cy + face * 0.1);
            cairo_curve_to(context, cx + face * 0.65, cy + face * 0.1, cx + face * 0.6, cy - face * 0.05,
                           cx + face * 0.8, cy - face * 0.35);
            FillPaper(context, Palette::kSky, {.edgeWidth = 1.5});
            RoundedRect(context, cx - face * 0.85, cy + face * 0.3, face * 0.45, face * 0.18, 3);
            FillPaper(context, Palette::kPeach, {.edgeWidth = 1.2});
        }
    };
}

Painter FaceFrame() {
    return [](cairo_t* context, double width, double height) {
        // The hole is off the picture's centre by the face's offset, so the two constants must
        // change together with where the face is placed.
        const double holeX = width * 0.5 + kHoleOffsetX;
        const double holeY = height * 0.5 + kHoleOffsetY;
        const double holeRadius = 47.0;
        // Both circles go into one path. Under the even-odd rule the area inside the inner one
        // counts as outside, which leaves a see-through hole in a ring 14 pixels wide.
        cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
        CutCircle(context, holeX, holeY, holeRadius + 14, "porthole", 0.01);
        CutCircle(context, holeX, holeY, holeRadius, "porthole hole", 0.01);
        FillPaper(context, Palette::kPlum, {.edgeWidth = 2.5, .shadowOffset = 3});
        // Back to the winding rule before the badge: the two bars of the cross overlap in a 7 by 7
        // square, which even-odd would leave unfilled.
        cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
        // A small red-cross badge pinned to the top left of the ring.
        const double badgeX = holeX - holeRadius * 0.85;
        // 0.85 × 47 is about 40 pixels left and up, or 56.5 along the diagonal, which puts the
        // badge's centre on the ring between radius 47 and 61.
        const double badgeY = holeY - holeRadius * 0.85;
        CutCircle(context, badgeX, badgeY, 17, "badge");
        FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 2});
        cairo_rectangle(context, badgeX - 3.5, badgeY - 10, 7, 20);
        cairo_rectangle(context, badgeX - 10, badgeY - 3.5, 20, 7);
        FillPaper(context, Palette::kStampRed, {.edgeWidth = 0, .grain = 0.1});
    };
}

Painter MoodLabel(std::string word, Rgb colour) {
    // The word is moved into the painter, which then owns its text and does not depend on the
    // caller's string.
    return [word = std::move(word), colour](cairo_t* context, double width, double height) {
        RoundedRect(context, 4, 4, width - 8, height - 8, height * 0.4);
        FillPaper(context, colour, {.edgeWidth = 2, .shadowOffset = 2});
        DrawCentredText(context, word, width * 0.5, height * 0.5,
                        {.size = height * 0.56, .fill = Palette::kInk, .outline = Palette::kPaperWhite,
                         .outlineWidth = 2.5},
                        width - 24);
    };
}

} // namespace Baker::Hud
