#pragma once

#include <cairo.h>

// The look every picture shares: flat cut-paper shapes with a thin dark edge, a faint grain and a
// soft shadow, as if the scene were a paper theatre lit from the front.
namespace Baker {

/// A colour with components from 0 to 1.
struct Rgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

/// The colour t of the way from a to b.
Rgb Mix(Rgb a, Rgb b, double t);
/// The same hue, darker by amount (0 keeps it, 1 is black).
Rgb Darker(Rgb colour, double amount);
/// The same hue, lighter by amount (0 keeps it, 1 is white).
Rgb Lighter(Rgb colour, double amount);

/// How a sheet of paper is cut out and laid down.
struct PaperStyle {
    /// Width of the dark edge in pixels; 0 draws none.
    double edgeWidth = 2.0;
    /// How far the edge is darker than the paper.
    double edgeDarkness = 0.55;
    /// Strength of the grain, 0 to 1.
    double grain = 0.35;
    /// Opacity of the whole sheet.
    double alpha = 1.0;
    /// Offset of the soft shadow under the sheet; 0 draws none.
    double shadowOffset = 0.0;
};

/// Lays the current path down as a sheet of paper of the given colour and clears the path.
void FillPaper(cairo_t* context, Rgb colour, const PaperStyle& style = {});
/// Covers the current clip with the faint paper grain.
void PaintGrain(cairo_t* context, double strength);
/// Sets the source to colour at the given opacity.
void SetColour(cairo_t* context, Rgb colour, double alpha = 1.0);

/// Colours the game's pictures share.
namespace Palette {
inline constexpr Rgb kInk{0.17, 0.12, 0.14};
inline constexpr Rgb kPaperWhite{0.98, 0.95, 0.90};
inline constexpr Rgb kDuskPink{1.0, 0.70, 0.70};
inline constexpr Rgb kPeach{1.0, 0.80, 0.62};
inline constexpr Rgb kRose{0.90, 0.45, 0.52};
inline constexpr Rgb kPlum{0.52, 0.30, 0.42};
inline constexpr Rgb kMint{0.62, 0.85, 0.78};
inline constexpr Rgb kSky{0.62, 0.78, 0.92};
inline constexpr Rgb kLemon{1.0, 0.90, 0.50};
inline constexpr Rgb kNightBlue{0.196, 0.262, 0.298};
inline constexpr Rgb kCurtainRed{0.72, 0.10, 0.16};
inline constexpr Rgb kSteel{0.55, 0.58, 0.64};
inline constexpr Rgb kStampRed{0.85, 0.16, 0.18};
} // namespace Palette

} // namespace Baker
