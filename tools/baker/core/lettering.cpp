#include "tools/baker/core/lettering.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <iostream>
#include <mutex>
#include <string>

namespace Baker {

namespace {

/// The typeface, read once for the whole bake; null when it cannot be read.
cairo_font_face_t* GameTypeface() {
    static cairo_font_face_t* face = nullptr;
    static std::once_flag loaded;
    std::call_once(loaded, [] {
        FT_Library library = nullptr;
        FT_Face ftFace = nullptr;
        if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, kInstalledFontFile, 0, &ftFace) != 0) {
            std::cerr << "quillowby_baker: cannot read the typeface " << kInstalledFontFile
                      << "; words are drawn in a plain sans-serif\n";
            return;
        }
        // The face and library live as long as the process, as the Cairo face refers to them.
        face = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    });
    return face;
}

} // namespace

void UseGameTypeface(cairo_t* context) {
    if (cairo_font_face_t* face = GameTypeface()) {
        cairo_set_font_face(context, face);
    } else {
        cairo_select_font_face(context, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    }
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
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
        size *= maxWidth / extents.width;
        cairo_set_font_size(context, size);
        cairo_text_extents(context, text.c_str(), &extents);
    }
    const double x = centreX - extents.x_bearing - extents.width * 0.5;
    const double y = centreY - extents.y_bearing - extents.height * 0.5;
    cairo_push_group(context);
    cairo_move_to(context, x, y);
    cairo_text_path(context, text.c_str());
    if (style.outlineWidth > 0.0) {
        SetColour(context, style.outline);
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
