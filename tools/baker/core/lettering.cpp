/*
 * Sets words on a cairo context: it chooses a face, measures the ink, shrinks it if needed, then
 * paints outline and fill as one. DrawCentredText selects the face itself through UseGameTypeface,
 * and the answer to whether the font is installed is found once and reused.
 */
#include "tools/baker/core/lettering.hpp"

#include <filesystem>
#include <iostream>
#include <string>

namespace Baker {

namespace {

/// The typeface's family as fontconfig names it; Cairo finds the installed file by it.
constexpr const char* kTypefaceFamily = "MotoyaLMaru";

/// Whether the game's typeface is installed; says once on stderr when it is not.
bool TypefaceInstalled() {
    static const bool installed = [] {
        std::error_code error;
        if (std::filesystem::is_regular_file(kInstalledFontFile, error)) {
            return true;
        }
        std::cerr << "quillowby_baker: cannot read the typeface " << kInstalledFontFile
                  << "; words are drawn in a plain sans-serif\n";
        return false;
    }();
    return installed;
}

} // namespace

void UseGameTypeface(cairo_t* context) {
    if (TypefaceInstalled()) {
        cairo_select_font_face(context, kTypefaceFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    } else {
        cairo_select_font_face(context, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    }
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    // With hinting off, ink widths scale in step with the size, which the one-step shrink in
    // DrawCentredText relies on.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(context, options);
    cairo_font_options_destroy(options);
}

void DrawCentredText(cairo_t* context, std::string_view utf8, double centreX, double centreY,
                     const LetterStyle& style, double maxWidth) {
    const std::string text(utf8);
    cairo_save(context);
    UseGameTypeface(context);
    cairo_set_font_size(context, style.size);
    cairo_text_extents_t extents;
    cairo_text_extents(context, text.c_str(), &extents);
    double size = style.size;
    if (maxWidth > 0.0 && extents.width > maxWidth) {
        // Ink 300 wide under a limit of 240 takes size 40 down to 32; the old extents no longer
        // fit, so they are measured again.
        size *= maxWidth / extents.width;
        cairo_set_font_size(context, size);
        cairo_text_extents(context, text.c_str(), &extents);
    }
    const double x = centreX - extents.x_bearing - extents.width * 0.5;
    // The bearing runs from the pen to the ink: bearing -30, height 40 and centre 100 put the
    // baseline at 110 and the ink from 80 to 120.
    const double y = centreY - extents.y_bearing - extents.height * 0.5;
    // The group lets alpha act once on the finished letters; without it the outline would show
    // through a translucent fill.
    cairo_push_group(context);
    cairo_move_to(context, x, y);
    cairo_text_path(context, text.c_str());
    if (style.outlineWidth > 0.0) {
        SetColour(context, style.outline);
        // A stroke straddles its path and the fill hides the inner half, so doubling leaves
        // outlineWidth showing outside.
        cairo_set_line_width(context, style.outlineWidth * 2.0);
        cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(context);
    }
    SetColour(context, style.fill);
    cairo_fill(context);
    cairo_pop_group_to_source(context);
    cairo_paint_with_alpha(context, style.alpha);
    cairo_restore(context);
}

} // namespace Baker
