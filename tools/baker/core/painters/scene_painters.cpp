/*
 * Paints the screens around play and the talking bird, mixing fixed pixel offsets with shares of
 * the picture's size. The Painter functions return closures that draw when given a context and a
 * size, while PaintAssistant draws at once from two pose flags. Some pictures depend on each
 * other: the loading words leave room for the bed on the banner, and the panel undoes a squeeze
 * applied when it is shown. Pieces are laid from back to front, with lettering over the plates
 * that carry it.
 */
#include "tools/baker/core/painters/scene_painters.hpp"

#include "tools/baker/core/lettering.hpp"
#include "tools/baker/core/scatter.hpp"
#include "tools/baker/core/shapes.hpp"

#include <cmath>
#include <numbers>

namespace Baker::Scenes {

namespace {

constexpr double kPi = std::numbers::pi;
/// The squeeze the play screen applies to the assistant's panel.
constexpr double kPanelScaleX = 0.6;
constexpr double kPanelScaleY = 0.3;
const Rgb kNightWard = Mix(Palette::kNightBlue, Palette::kPlum, 0.4);

// Draws one answer's plate, 280 by 80 around (cx, cy). The word is held to 240, leaving 20 pixels
// at either side; unlit, it loses its outline, its shadow and some of its opacity.
void Choice(cairo_t* context, double cx, double cy, const char* word, bool lit) {
    RoundedRect(context, cx - 140, cy - 40, 280, 80, 36);
    FillPaper(context, lit ? Palette::kPeach : Darker(Palette::kPlum, 0.2),
              {.edgeWidth = 3, .alpha = lit ? 1.0 : 0.7, .shadowOffset = lit ? 5.0 : 0.0});
    DrawCentredText(context, word, cx, cy,
                    {.size = 40, .fill = lit ? Palette::kInk : Lighter(Palette::kPlum, 0.4),
                     .outline = Palette::kPaperWhite, .outlineWidth = lit ? 3.0 : 0.0},
                    240);
}

} // namespace

Painter FadeBoard() {
    return [](cairo_t* context, double width, double height) {
        SetColour(context, Darker(Palette::kPlum, 0.8));
        cairo_rectangle(context, 0, 0, width, height);
        cairo_fill(context);
        PaintGrain(context, 0.15);
    };
}

Painter LoadingBanner() {
    return [](cairo_t* context, double width, double height) {
        cairo_move_to(context, 10, 14);
        cairo_line_to(context, width - 10, 14);
        // Both ends are notched 30 pixels inwards at mid-height, which gives the banner its ribbon
        // shape.
        cairo_line_to(context, width - 40, height * 0.5);
        cairo_line_to(context, width - 10, height - 14);
        cairo_line_to(context, 10, height - 14);
        cairo_line_to(context, 40, height * 0.5);
        cairo_close_path(context);
        FillPaper(context, Palette::kRose, {.edgeWidth = 3, .shadowOffset = 5});
        // A little bed with the patient asleep under the blanket, at the left end.
        const double bedX = 70;
        const double bedY = height * 0.5;
        RoundedRect(context, bedX, bedY - 6, 110, 26, 6);
        FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 2});
        CutCircle(context, bedX + 22, bedY - 14, 14, "sleeper");
        FillPaper(context, Rgb{1.0, 0.87, 0.78}, {.edgeWidth = 2});
        // The blanket starts 2 pixels inside the head's circle and ends level with the mattress,
        // so painting it after the head tucks the sleeper in.
        RoundedRect(context, bedX + 34, bedY - 16, 76, 22, 10);
        FillPaper(context, Palette::kSky, {.edgeWidth = 2});
        cairo_rectangle(context, bedX - 4, bedY - 30, 6, 56);
        // The foot post is shorter than the head post, 40 against 56, but both reach 26 below bedY
        // and stand on the same floor.
        cairo_rectangle(context, bedX + 110, bedY - 14, 6, 40);
        FillPaper(context, Palette::kSteel, {.edgeWidth = 1.5});
    };
}

Painter LoadingWords() {
    return [](cairo_t* context, double width, double height) {
        // Centred at 0.58 with at most 0.6 of the width, the words begin no further left than
        // 0.28; that clears the bed, which ends at 186, in pictures at least 665 wide.
        DrawCentredText(context, "よみこみちゅう…", width * 0.58, height * 0.5,
                        {.size = height * 0.36, .fill = Palette::kPaperWhite, .outline = Palette::kPlum,
                         .outlineWidth = 3},
                        width * 0.6);
        // Placed in pixels just past the bed's foot, so it fits the sleeper only when both
        // pictures share their origin and scale.
        DrawCentredText(context, "Z z", 210, height * 0.26, {.size = height * 0.2, .fill = Palette::kPaperWhite});
    };
}

Painter GameOverBackground() {
    return [](cairo_t* context, double width, double height) {
        SetColour(context, Darker(kNightWard, 0.35));
        cairo_paint(context);
        PaintGrain(context, 0.3);
        // The monitor, its line gone flat.
        RoundedRect(context, width * 0.33, height * 0.2, width * 0.34, height * 0.28, 16);
        FillPaper(context, Palette::kSteel, {.edgeWidth = 3, .shadowOffset = 6});
        RoundedRect(context, width * 0.35, height * 0.23, width * 0.3, height * 0.22, 8);
        FillPaper(context, Darker(Palette::kNightBlue, 0.5), {.edgeWidth = 2});
        SetColour(context, Palette::kMint);
        cairo_set_line_width(context, 4);
        // One small beat on the left, then a level line to the right; the ends stay 0.01 of the
        // width inside the screen.
        cairo_move_to(context, width * 0.36, height * 0.34);
        cairo_line_to(context, width * 0.44, height * 0.34);
        cairo_line_to(context, width * 0.46, height * 0.3);
        cairo_line_to(context, width * 0.48, height * 0.34);
        cairo_line_to(context, width * 0.64, height * 0.34);
        cairo_stroke(context);
        DrawCentredText(context, "ゲームオーバー", width * 0.5, height * 0.1,
                        {.size = 64, .fill = Palette::kDuskPink, .outline = Darker(Palette::kPlum, 0.5),
                         .outlineWidth = 4});
        DrawCentredText(context, "かんじゃさんが めを さましません…", width * 0.5, height * 0.56,
                        {.size = 26, .fill = Lighter(Palette::kPlum, 0.5)});
        // A wilted flower in a vase on the floor line.
        cairo_rectangle(context, 0, height * 0.86, width, height * 0.14);
        FillPaper(context, Darker(kNightWard, 0.55), {.edgeWidth = 3});
        RoundedRect(context, width * 0.84, height * 0.74, 50, 70, 16);
        FillPaper(context, Palette::kSky, {.edgeWidth = 2});
        SetColour(context, Darker(Palette::kMint, 0.3));
        cairo_set_line_width(context, 4);
        cairo_move_to(context, width * 0.84 + 25, height * 0.75);
        // Both control points lie higher than the ends, so the stem rises from the middle of the
        // vase, bends over and hangs down to the flower.
        cairo_curve_to(context, width * 0.84 + 25, height * 0.62, width * 0.84 + 60, height * 0.62, width * 0.84 + 70,
                       height * 0.7);
        cairo_stroke(context);
        CutCircle(context, width * 0.84 + 72, height * 0.72, 14, "wilted flower");
        FillPaper(context, Darker(Palette::kRose, 0.2), {.edgeWidth = 2});
    };
}

// Paints both plates with exactly one lit, so the two values of continueLit give two whole
// pictures to swap. At 1280 by 720 the plates are centred at (384, 513) and (896, 513).
Painter GameOverChoice(bool continueLit) {
    return [continueLit](cairo_t* context, double width, double height) {
        // The cursor sits 256 pixels either side of the centre, 153 below it.
        const double y = height * 0.5 + 153;
        Choice(context, width * 0.5 - 256, y, "つづける", continueLit);
        Choice(context, width * 0.5 + 256, y, "タイトルへ", !continueLit);
    };
}

Painter GameOverCursor() {
    return [](cairo_t* context, double width, double height) {
        SetColour(context, Palette::kStampRed, 0.9);
        cairo_set_line_width(context, 7);
        cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
        // A red-pencil loop drawn round the choice, its ends overlapping.
        cairo_save(context);
        cairo_translate(context, width * 0.5, height * 0.5);
        // The scale turns a unit circle into an ellipse. It is undone before the stroke, as a pen
        // stretched with it would draw a line of uneven thickness.
        cairo_scale(context, width * 0.46, height * 0.4);
        // The sweep is 2.15 pi, so the ends overlap by 0.15 pi, or 27 degrees.
        cairo_arc(context, 0, 0, 1, -kPi * 0.6, kPi * 1.55);
        cairo_restore(context);
        cairo_stroke(context);
    };
}

Painter AssistantPanel() {
    return [](cairo_t* context, double width, double height) {
        // From here on, units are pixels as finally shown: a 500 by 200 picture is laid out as 300
        // by 60, and corners, tail and line widths come out even once squeezed. A change to the
        // play screen's squeeze must be made in the two constants as well.
        cairo_scale(context, 1.0 / kPanelScaleX, 1.0 / kPanelScaleY);
        const double shownWidth = width * kPanelScaleX;
        const double shownHeight = height * kPanelScaleY;
        RoundedRect(context, 3, 3, shownWidth - 6, shownHeight - 6, 14);
        // The tail points to the assistant on the right.
        Polygon(context, {{shownWidth - 30, shownHeight * 0.3}, {shownWidth - 2, shownHeight * 0.5},
                          {shownWidth - 30, shownHeight * 0.7}});
        FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 2, .grain = 0.25});
        SetColour(context, Palette::kDuskPink, 0.8);
        cairo_set_line_width(context, 1.5);
        RoundedRect(context, 8, 8, shownWidth - 16, shownHeight - 16, 10);
        cairo_stroke(context);
    };
}

// Sizes hang on body, 0.36 of the width, and only the starting height uses the picture's height.
// Head and body overlap, their centres 1.05 bodies apart against radii adding up to 1.62, so no
// neck is needed. Beak and eye are independent, which allows four poses.
void PaintAssistant(cairo_t* context, double width, double height, bool beakOpen, bool eyesShut) {
    const double cx = width * 0.5;
    const double cy = height * 0.55;
    const double body = width * 0.36;
    // Tail feathers, body, wing, head with a nurse's cap.
    Polygon(context, {{cx + body * 0.6, cy + body * 0.4}, {cx + body * 1.25, cy + body * 0.2},
                      {cx + body * 1.2, cy + body * 0.75}});
    FillPaper(context, Palette::kRose, {.edgeWidth = 2});
    CutCircle(context, cx, cy + body * 0.3, body, "assistant body");
    FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 2.5, .shadowOffset = 4});
    Ellipse(context, cx + body * 0.25, cy + body * 0.45, body * 0.45, body * 0.3);
    FillPaper(context, Palette::kDuskPink, {.edgeWidth = 2});
    const double headY = cy - body * 0.75;
    CutCircle(context, cx - body * 0.1, headY, body * 0.62, "assistant head");
    FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 2.5});
    Polygon(context, {{cx - body * 0.55, headY - body * 0.42}, {cx + body * 0.35, headY - body * 0.42},
                      {cx + body * 0.25, headY - body * 0.85}, {cx - body * 0.45, headY - body * 0.85}});
    FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 2});
    cairo_rectangle(context, cx - body * 0.14, headY - body * 0.8, body * 0.1, body * 0.3);
    // The bars of the cross share a centre and are filled as one path, so their overlap shows no
    // seam.
    cairo_rectangle(context, cx - body * 0.24, headY - body * 0.7, body * 0.3, body * 0.1);
    FillPaper(context, Palette::kStampRed, {.edgeWidth = 0});
    // Beak, facing left towards the panel.
    const double beakX = cx - body * 0.68;
    const double beakY = headY + body * 0.1;
    // At 0 both beak tips meet on one line. Open, the lower half drops twice as far as the upper
    // lifts: body 72 gives about 11.5 and 5.8 pixels.
    const double gape = beakOpen ? body * 0.16 : 0.0;
    Polygon(context, {{beakX, beakY - body * 0.12}, {beakX - body * 0.42, beakY - gape * 0.5}, {beakX, beakY}});
    Polygon(context, {{beakX, beakY}, {beakX - body * 0.36, beakY + gape}, {beakX, beakY + body * 0.12}});
    FillPaper(context, Palette::kLemon, {.edgeWidth = 2});
    SetColour(context, Palette::kInk);
    if (eyesShut) {
        cairo_set_line_width(context, 3);
        // With y pointing down, these angles trace the lower part of the circle, so the shut lid
        // curves downwards.
        cairo_arc(context, cx - body * 0.25, headY - body * 0.05, body * 0.1, kPi * 0.1, kPi * 0.9);
        cairo_stroke(context);
    } else {
        Ellipse(context, cx - body * 0.25, headY - body * 0.05, body * 0.08, body * 0.11);
        cairo_fill(context);
    }
    Ellipse(context, cx - body * 0.05, headY + body * 0.22, body * 0.12, body * 0.07);
    SetColour(context, Palette::kRose, 0.6);
    cairo_fill(context);
}

} // namespace Baker::Scenes
