#pragma once

#include "tools/baker/core/paper.hpp"

#include <cairo.h>

#include <string_view>

// Words on the game's pictures, in the rounded Japanese typeface the game ships, cut out like
// paper letters: a fill with an outline around it.
namespace Baker {

/// Where the installed rounded typeface lies; the font category copies the same file.
inline constexpr const char* kInstalledFontFile = "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf";

struct LetterStyle {
    /// Letter height in pixels (the em size).
    double size = 32.0;
    Rgb fill = Palette::kInk;
    /// The outline drawn behind the letters; no outline when its width is 0.
    Rgb outline = Palette::kPaperWhite;
    double outlineWidth = 0.0;
    double alpha = 1.0;
};

/// Draws text with its visible ink centred on (centreX, centreY), shrunk to fit maxWidth when it
/// is wider (0: no limit).
void DrawCentredText(cairo_t* context, std::string_view utf8, double centreX, double centreY,
                     const LetterStyle& style, double maxWidth = 0.0);

/// Selects the game's typeface on the context (a plain sans-serif, said once on stderr, when the
/// typeface cannot be read).
void UseGameTypeface(cairo_t* context);

} // namespace Baker
