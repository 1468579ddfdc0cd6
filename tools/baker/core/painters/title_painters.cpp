/*
 * Builds the title screen's pictures as closures: each function keeps its index, colour or words
 * by value and draws when called with a context and a size. An index varies a picture through
 * remainders, so colours, roofs and bar counts repeat in short cycles, while Scatter, named for
 * the picture, supplies the irregular placing. Small helpers draw windows, crosses and bars. Where
 * a picture changes the fill rule, the operator or the transform, it puts that back before its
 * next step; order of painting decides what covers what.
 */
#include "tools/baker/core/painters/title_painters.hpp"

#include "tools/baker/core/lettering.hpp"
#include "tools/baker/core/scatter.hpp"
#include "tools/baker/core/shapes.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

namespace Baker::Title {

namespace {

constexpr double kPi = std::numbers::pi;

/// The check mark as one polyline in a unit square; each piece draws a stretch of it.
constexpr std::array<Point, 6> kCheckPath{{{0.12, 0.52}, {0.26, 0.64}, {0.40, 0.82}, {0.58, 0.55}, {0.76, 0.30},
                                           {0.92, 0.12}}};

void Window(cairo_t* context, double x, double y, double width, double height, bool lit) {
    cairo_rectangle(context, x, y, width, height);
    FillPaper(context, lit ? Palette::kLemon : Darker(Palette::kPlum, 0.3), {.edgeWidth = 1.2, .grain = 0.2});
}

// Two bars crossing at (cx, cy), each 0.36 of size thick, filled as one path so that the paper
// edge is not drawn for one bar alone.
void RedCross(cairo_t* context, double cx, double cy, double size) {
    cairo_rectangle(context, cx - size * 0.18, cy - size * 0.5, size * 0.36, size);
    cairo_rectangle(context, cx - size * 0.5, cy - size * 0.18, size, size * 0.36);
    FillPaper(context, Palette::kStampRed, {.edgeWidth = 1.5});
}

// bars counts the gaps, so one more line than that is drawn, with both sides included: width 200
// and 4 bars give lines at 0, 50, 100, 150 and 200. It must be at least 1, as it divides the
// width.
void CageBars(cairo_t* context, double left, double top, double width, double height, int bars) {
    SetColour(context, Darker(Palette::kSteel, 0.45));
    cairo_set_line_width(context, std::max(2.0, width * 0.035));
    for (int i = 0; i <= bars; ++i) {
        const double x = left + width * i / bars;
        cairo_move_to(context, x, top);
        cairo_line_to(context, x, top + height);
    }
    cairo_stroke(context);
}

} // namespace

Painter Logo() {
    return [](cairo_t* context, double width, double height) {
        static constexpr std::array<std::string_view, 9> kLetters{"Q", "u", "i", "l", "l", "o", "w", "b", "y"};
        static constexpr std::array<Rgb, 4> kScraps{Palette::kRose, Palette::kPeach, Palette::kDuskPink, Palette::kMint};
        Scatter scatter("logo");
        // Leaves 30 pixels at either end: a picture 960 wide gives steps of 100, with centres at
        // 80, 180 and on to 880. A scrap takes 0.94 of its step, so 6 pixels stay between
        // neighbours before they are tilted.
        const double step = (width - 60) / kLetters.size();
        const double letterHeight = height * 0.56;
        for (std::size_t i = 0; i < kLetters.size(); ++i) {
            const double cx = 30 + step * (i + 0.5);
            const double cy = height * 0.38 + scatter.Between(-8, 8);
            cairo_save(context);
            // Moving before turning tilts the scrap and its letter together about their own
            // centre; the other order would swing them round the picture's corner. The saved state
            // keeps one letter's tilt from adding to the next.
            cairo_translate(context, cx, cy);
            cairo_rotate(context, scatter.Between(-0.12, 0.12));
            RoundedRect(context, -step * 0.47, -letterHeight * 0.55, step * 0.94, letterHeight * 1.1, 14);
            // Four colours over nine letters repeat from the fifth on, so no two neighbours match.
            FillPaper(context, kScraps[i % kScraps.size()], {.edgeWidth = 2.5, .shadowOffset = 5});
            DrawCentredText(context, kLetters[i], 0, 0,
                            {.size = letterHeight * 0.95, .fill = Palette::kInk, .outline = Palette::kPaperWhite,
                             .outlineWidth = 4});
            cairo_restore(context);
        }
        // A plaster across the first letters: the patient's game.
        cairo_save(context);
        // One step in from the margin is the border between the first two letters, so the plaster
        // lies over both; -0.5 radians tips it about 29 degrees anticlockwise.
        cairo_translate(context, 30 + step * 1.0, height * 0.2);
        cairo_rotate(context, -0.5);
        RoundedRect(context, -50, -12, 100, 24, 10);
        FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 1.5, .alpha = 0.92});
        cairo_restore(context);
        RoundedRect(context, width * 0.25, height * 0.78, width * 0.5, height * 0.18, height * 0.09);
        FillPaper(context, Palette::kPlum, {.edgeWidth = 2, .shadowOffset = 3});
        // The centre at 0.87 is the middle of the strip, which runs from 0.78 to 0.96, and the
        // limit of 0.46 keeps the line inside its 0.5 of the width.
        DrawCentredText(context, "キロウビー  ～ゆめのびょうとう～", width * 0.5, height * 0.87,
                        {.size = height * 0.1, .fill = Palette::kPaperWhite}, width * 0.46);
    };
}

// Draws one paper building whose colour, haze, roof and cross come from index and whose
// proportions come from Scatter. The roof goes first so that the wall covers its lower part;
// windows, cross and door follow on the wall.
Painter Building(int index) {
    return [index](cairo_t* context, double width, double height) {
        Scatter scatter("building " + std::to_string(index));
        // Farther buildings are paler, as air lies between them and the camera.
        const double haze = (index - 1) / 9.0;
        static constexpr std::array<Rgb, 4> kWalls{Palette::kRose, Palette::kPlum, Palette::kPeach, Palette::kSky};
        const Rgb wall = Mix(kWalls[index % kWalls.size()], Palette::kDuskPink, haze);
        const double bodyWidth = width * scatter.Between(0.55, 0.85);
        const double left = (width - bodyWidth) * 0.5;
        // At the highest roof line, 0.18, the pointed roof still peaks at 0.04 of the height, so
        // all three roof kinds fit under the top edge.
        const double roofY = height * scatter.Between(0.18, 0.42);
        // Roof: flat with a water tank, pointed, or a dome.
        const int roof = index % 3;
        if (roof == 1) {
            Polygon(context, {{left - 6, roofY}, {width * 0.5, roofY - height * 0.14}, {left + bodyWidth + 6, roofY}});
            FillPaper(context, Darker(wall, 0.25), {.edgeWidth = 2});
        } else if (roof == 2) {
            // A whole ellipse, of which the wall hides the lower half and leaves a dome.
            Ellipse(context, width * 0.5, roofY, bodyWidth * 0.35, height * 0.07);
            FillPaper(context, Darker(wall, 0.2), {.edgeWidth = 2});
        } else {
            cairo_rectangle(context, left + bodyWidth * 0.6, roofY - height * 0.06, bodyWidth * 0.2, height * 0.06);
            FillPaper(context, Darker(wall, 0.3), {.edgeWidth = 2});
        }
        cairo_rectangle(context, left, roofY, bodyWidth, height - roofY - 2);
        FillPaper(context, wall, {.edgeWidth = 2.5});
        // Wider buildings gain columns instead of wider windows: 200 gives 2 + 2 = 4 columns,
        // windows 29.4 wide and about 35 high, and rows 56 apart.
        const int columns = 2 + static_cast<int>(bodyWidth / 70);
        const double windowWidth = bodyWidth / (columns * 1.7);
        // Rows start no lower than 50 pixels above the bottom, and the door is painted later over
        // any window that reaches down to it.
        for (double y = roofY + 20; y < height - 50; y += windowWidth * 1.9) {
            for (int column = 0; column < columns; ++column) {
                const double x = left + bodyWidth * (column + 0.5) / columns - windowWidth * 0.5;
                Window(context, x, y, windowWidth, windowWidth * 1.2, scatter.Next() < 0.45);
            }
        }
        // Only odd indexes carry the cross. It overlaps the first row of windows, which begins 20
        // below the roof line, so it is painted after them.
        if (index % 2 == 1) {
            RedCross(context, width * 0.5, roofY + 22, 26);
        }
        // A door at the foot.
        RoundedRect(context, width * 0.5 - 14, height - 44, 28, 42, 10);
        FillPaper(context, Darker(wall, 0.4), {.edgeWidth = 1.5});
    };
}

Painter Cage(int index) {
    return [index](cairo_t* context, double width, double height) {
        // The cage takes the smaller of two limits and the rope fills the rest: 100 by 400 gives
        // min(240, 155) = 155, leaving 245 above. A taller picture of the same width therefore
        // only lengthens the rope.
        const double cageHeight = std::min(height * 0.6, width * 1.55);
        const double top = height - cageHeight;
        const double cx = width * 0.5;
        // The rope, frayed paper twine, from the top edge to the ring.
        SetColour(context, Darker(Palette::kPeach, 0.45));
        cairo_set_line_width(context, std::max(3.0, width * 0.05));
        cairo_move_to(context, cx, 0);
        cairo_line_to(context, cx, top + 6);
        cairo_stroke(context);
        Ellipse(context, cx, top + 6, width * 0.08, width * 0.08);
        SetColour(context, Darker(Palette::kSteel, 0.4));
        cairo_set_line_width(context, 3);
        cairo_stroke(context);
        // Dome, bars, base.
        const double domeBottom = top + cageHeight * 0.22;
        const double margin = width * 0.06;
        cairo_move_to(context, margin, domeBottom);
        // The curve rises three quarters of the way to its control points. In the 155-pixel cage
        // the crown lies about 14.5 below the top, right under the ring, whose lower edge is at
        // 14.
        cairo_curve_to(context, margin, top + 8, width - margin, top + 8, width - margin, domeBottom);
        cairo_close_path(context);
        // Three shades of metal, mixed at 0, 0.15 and 0.3, go with the 4, 5 or 6 gaps between bars
        // below, as both use the same remainder.
        const Rgb metal = Mix(Palette::kSteel, Palette::kPlum, 0.15 * (index % 3));
        FillPaper(context, metal, {.edgeWidth = 2});
        SetColour(context, Palette::kPaperWhite, 0.12);
        // A faint veil behind the bars sets the inside of the cage apart from the background; it
        // has to precede them or it would dull them.
        cairo_rectangle(context, margin, domeBottom, width - 2 * margin, height - domeBottom - cageHeight * 0.1);
        cairo_fill(context);
        CageBars(context, margin + 2, domeBottom, width - 2 * margin - 4, height - domeBottom - cageHeight * 0.1,
                 4 + index % 3);
        // The base begins 0.02 of the cage's height above the bars' lower ends and so covers them.
        RoundedRect(context, margin * 0.5, height - cageHeight * 0.12, width - margin, cageHeight * 0.1, 4);
        FillPaper(context, metal, {.edgeWidth = 2});
        // A paper tag with the bed number.
        const double tagY = domeBottom + cageHeight * 0.1;
        RoundedRect(context, width * 0.58, tagY, width * 0.3, width * 0.2, 3);
        FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 1.2});
    };
}

Painter Patient() {
    return [](cairo_t* context, double width, double height) {
        const double cx = width * 0.5;
        // Gown: a rounded bell, sitting.
        cairo_move_to(context, width * 0.12, height * 0.97);
        cairo_curve_to(context, width * 0.1, height * 0.55, width * 0.3, height * 0.42, cx, height * 0.42);
        cairo_curve_to(context, width * 0.7, height * 0.42, width * 0.9, height * 0.55, width * 0.88, height * 0.97);
        cairo_close_path(context);
        FillPaper(context, Palette::kSky, {.edgeWidth = 2.5});
        // The stripes go on before the pillow, which hides the ones between 0.62 and 0.82 of the
        // height.
        for (double y = height * 0.55; y < height * 0.95; y += height * 0.1) {
            SetColour(context, Palette::kPaperWhite, 0.5);
            cairo_rectangle(context, width * 0.2, y, width * 0.6, 3);
            cairo_fill(context);
        }
        // Pillow held in the arms.
        RoundedRect(context, width * 0.22, height * 0.62, width * 0.56, height * 0.2, 14);
        FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 2});
        // Head with a bandage.
        CutCircle(context, cx, height * 0.28, width * 0.26, "patient head");
        FillPaper(context, Rgb{1.0, 0.87, 0.78}, {.edgeWidth = 2.5});
        cairo_rectangle(context, cx - width * 0.27, height * 0.17, width * 0.54, height * 0.05);
        FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 1.5});
        SetColour(context, Palette::kInk);
        for (const double side : {-1.0, 1.0}) {
            Ellipse(context, cx + side * width * 0.1, height * 0.29, width * 0.03, height * 0.022);
            cairo_fill(context);
        }
        cairo_set_line_width(context, 2);
        // With y pointing down, these angles pass over the top of the circle, so the mouth arches
        // and its corners point down.
        cairo_arc(context, cx, height * 0.38, width * 0.06, kPi * 1.15, kPi * 1.85);
        cairo_stroke(context);
    };
}

Painter Chart() {
    return [](cairo_t* context, double width, double height) {
        RoundedRect(context, 8, 14, width - 16, height - 22, 18);
        FillPaper(context, Darker(Palette::kPeach, 0.35), {.edgeWidth = 3, .shadowOffset = 6});
        RoundedRect(context, 30, 40, width - 60, height - 62, 6);
        FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 2});
        // The clip reaches from 4 to 44 and the sheet begins at 40, so it is painted last to hold
        // the sheet's top edge.
        RoundedRect(context, width * 0.5 - 60, 4, 120, 40, 10);
        FillPaper(context, Palette::kSteel, {.edgeWidth = 2.5});
        DrawCentredText(context, "カルテ", width * 0.5, 82, {.size = 34, .fill = Palette::kPlum});
        const LetterStyle small{.size = 20, .fill = Palette::kInk};
        DrawCentredText(context, "なまえ：キロウビー", width * 0.36, 128, small);
        DrawCentredText(context, "びょうしつ：ゆめの 3ごう", width * 0.36, 160, small);
        // The heartbeat trace, faint, and a row of blank lines for the doctor's notes.
        SetColour(context, Palette::kRose);
        cairo_set_line_width(context, 3);
        cairo_move_to(context, 50, 220);
        // One beat is 60 wide, with a peak 30 above the line and a dip 20 below it. A chart 400
        // wide gets five, starting at 50, 110, 170, 230 and 290, and the trace ends at 350.
        for (double x = 50; x < width - 60; x += 60) {
            cairo_line_to(context, x + 25, 220);
            cairo_line_to(context, x + 32, 190);
            cairo_line_to(context, x + 40, 240);
            cairo_line_to(context, x + 46, 220);
            cairo_line_to(context, x + 60, 220);
        }
        cairo_stroke(context);
        SetColour(context, Palette::kSky);
        cairo_set_line_width(context, 1.5);
        // Stops 130 short of the bottom to leave the foot of the sheet free for the words and the
        // ring.
        for (double y = 270; y < height - 130; y += 30) {
            cairo_move_to(context, 50, y);
            cairo_line_to(context, width - 50, y);
        }
        cairo_stroke(context);
        DrawCentredText(context, "たいいん きょか", width * 0.5, height - 110, {.size = 22, .fill = Palette::kPlum});
        SetColour(context, Palette::kStampRed, 0.5);
        cairo_set_line_width(context, 2);
        cairo_arc(context, width * 0.5, height - 50, 36, 0, 2 * kPi);
        cairo_stroke(context);
    };
}

// Builds a ring and its characters, then removes specks from the result, so the wear runs through
// both alike.
Painter DecisionStamp() {
    return [](cairo_t* context, double width, double height) {
        const double cx = width * 0.5;
        const double cy = height * 0.5;
        const double radius = std::min(width, height) * 0.46;
        // Even-odd filling keeps only the band between the circles: radius 100 leaves a ring from
        // 86 to 100. The usual rule is restored right after it.
        cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
        CutCircle(context, cx, cy, radius, "stamp ring", 0.02);
        CutCircle(context, cx, cy, radius * 0.86, "stamp ring inner", 0.02);
        FillPaper(context, Palette::kStampRed, {.edgeWidth = 0, .grain = 0.6, .alpha = 0.95});
        cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
        DrawCentredText(context, "決定", cx, cy, {.size = radius * 0.95, .fill = Palette::kStampRed, .alpha = 0.95},
                        radius * 1.5);
        // Worn ink: specks of paper showing through.
        Scatter scatter("stamp wear");
        cairo_save(context);
        // This operator takes away what is already painted, in proportion to the source's alpha.
        // The ink colour set below does not show; its 0.7 leaves 30% of the stamp in a speck.
        // Restoring the state ends the erasing.
        cairo_set_operator(context, CAIRO_OPERATOR_DEST_OUT);
        for (int i = 0; i < 90; ++i) {
            const double angle = scatter.Between(0, 2 * kPi);
            // The square root spreads specks evenly over the disc: a draw of 0.25 gives half the
            // radius, which encloses a quarter of the area. Without it they would crowd the
            // centre.
            const double reach = radius * std::sqrt(scatter.Next());
            Ellipse(context, cx + std::cos(angle) * reach, cy + std::sin(angle) * reach, scatter.Between(1, 3.5),
                    scatter.Between(1, 3));
        }
        SetColour(context, Palette::kInk, 0.7);
        cairo_fill(context);
        cairo_restore(context);
    };
}

Painter Plate(Rgb colour) {
    return [colour](cairo_t* context, double width, double height) {
        RoundedRect(context, 6, 6, width - 12, height - 12, height * 0.45);
        FillPaper(context, colour, {.edgeWidth = 2.5, .shadowOffset = 4});
        SetColour(context, Palette::kPaperWhite, 0.7);
        cairo_set_line_width(context, 2);
        // Dashes of 8 with gaps of 6 look like stitching, set 8 pixels inside the plate's edge.
        // cairo copies the values, so the temporary array need only last for the call.
        cairo_set_dash(context, std::array<double, 2>{8, 6}.data(), 2, 0);
        RoundedRect(context, 14, 14, width - 28, height - 28, height * 0.35);
        cairo_stroke(context);
    };
}

Painter MenuWord(std::string word) {
    return [word = std::move(word)](cairo_t* context, double width, double height) {
        // The limit leaves 8 pixels at either side, of which the outline takes 4. A width of 16 or
        // less would turn the limit off, since DrawCentredText reads 0 and below as none.
        DrawCentredText(context, word, width * 0.5, height * 0.5,
                        {.size = height * 0.62, .fill = Palette::kInk, .outline = Palette::kPaperWhite,
                         .outlineWidth = 4},
                        width - 16);
    };
}

// Draws one segment of the mark at its place in the whole picture, so pieces of equal size laid
// over each other form the mark. piece must be 0 to 4 or 9, as 5 would already ask for a seventh
// point. In a 200 by 100 picture, piece 1 runs from (52, 64) to (80, 82).
Painter CheckStroke(int piece) {
    return [piece](cairo_t* context, double width, double height) {
        // Pieces 0..3 cover the polyline's first four segments, 9 the last flick.
        const std::size_t first = piece == 9 ? 4 : static_cast<std::size_t>(piece);
        const Point from = kCheckPath[first];
        const Point to = kCheckPath[first + 1];
        SetColour(context, Palette::kStampRed, 0.92);
        // Neighbouring pieces share an end point, and round caps close the corner between them.
        cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(context, width * (piece == 9 ? 0.07 : 0.1));
        cairo_move_to(context, from.first * width, from.second * height);
        cairo_line_to(context, to.first * width, to.second * height);
        cairo_stroke(context);
    };
}

Painter Notice(std::string line) {
    // The title centres this picture on the main menu's lower plate's bottom edge: the strip fills
    // only the picture's lower part, so its words lie below the plate along the screen's foot.
    constexpr double kStripShare = 0.4;
    return [line = std::move(line)](cairo_t* context, double width, double height) {
        const double stripHeight = height * kStripShare;
        const double stripTop = height - stripHeight;
        RoundedRect(context, 2, stripTop, width - 4, stripHeight - 2, stripHeight * 0.5);
        SetColour(context, Palette::kPlum, 0.55);
        cairo_fill(context);
        // Centres on the strip as drawn, which is 2 pixels shorter than its share: height 100 puts
        // it from 60 to 98 and the words at 79, in letters of size 24.
        DrawCentredText(context, line, width * 0.5, stripTop + (stripHeight - 2) * 0.5,
                        {.size = stripHeight * 0.6, .fill = Palette::kPaperWhite}, width - 30);
    };
}

} // namespace Baker::Title
