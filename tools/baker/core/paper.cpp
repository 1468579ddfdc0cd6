/*
 * Turns the current cairo path into a sheet of cut paper: shadow first, then edge, flat colour and
 * grain, each laid over the last. FillPaper copies the path before anything else, because the
 * layers clear and rebuild it, and leaves the context with an empty path. The grain is one tile,
 * built on first use and shared by later calls.
 */
#include "tools/baker/core/paper.hpp"

#include "tools/baker/core/scatter.hpp"

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace Baker {

namespace {

constexpr int kGrainTileSize = 128;

/// A tile of faint light and dark fibres, made once; repeated over every sheet.
cairo_pattern_t* GrainPattern() {
    static cairo_pattern_t* pattern = nullptr;
    static std::once_flag made;
    // Concurrent first calls wait here until the tile is built. The pattern then stays for the
    // life of the process, so callers must not destroy it.
    std::call_once(made, [] {
        cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kGrainTileSize, kGrainTileSize);
        cairo_surface_flush(tile);
        unsigned char* pixels = cairo_image_surface_get_data(tile);
        const int stride = cairo_image_surface_get_stride(tile);
        Scatter scatter("paper grain");
        for (int y = 0; y < kGrainTileSize; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(pixels + y * stride);
            for (int x = 0; x < kGrainTileSize; ++x) {
                // Two draws per pixel, in this order; swapping or adding one changes the whole
                // tile.
                const double speck = scatter.Next();
                const auto alpha = static_cast<std::uint32_t>(scatter.Between(0.0, 60.0));
                // Premultiplied: a light fibre is grey-white at its alpha, a dark one black.
                const std::uint32_t grey = speck < 0.5 ? alpha : 0;
                // No premultiplied channel may exceed alpha. With alpha 40, a speck of 0.3 gives
                // 0x28282828 and one of 0.7 gives 0x28000000.
                row[x] = (alpha << 24) | (grey << 16) | (grey << 8) | grey;
            }
        }
        cairo_surface_mark_dirty(tile);
        pattern = cairo_pattern_create_for_surface(tile);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
        // The pattern holds its own reference to the tile.
        cairo_surface_destroy(tile);
    });
    return pattern;
}

double Clamp01(double value) { return std::clamp(value, 0.0, 1.0); }

} // namespace

// t is not clamped here and overshoots outside 0 to 1; Darker and Lighter clamp theirs first.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Darker(Rgb colour, double amount) { return Mix(colour, Rgb{0, 0, 0}, Clamp01(amount)); }

Rgb Lighter(Rgb colour, double amount) { return Mix(colour, Rgb{1, 1, 1}, Clamp01(amount)); }

void SetColour(cairo_t* context, Rgb colour, double alpha) {
    cairo_set_source_rgba(context, colour.r, colour.g, colour.b, alpha);
}

void PaintGrain(cairo_t* context, double strength) {
    if (strength <= 0.0) {
        return;
    }
    cairo_save(context);
    // With the caller's scale and rotation dropped, the grain stays equally fine at any drawing
    // size.
    cairo_identity_matrix(context);
    cairo_set_source(context, GrainPattern());
    cairo_paint_with_alpha(context, Clamp01(strength));
    cairo_restore(context);
}

namespace {

void CastShadow(cairo_t* context, const cairo_path_t* path, const PaperStyle& style) {
    cairo_save(context);
    cairo_new_path(context);
    // Moving the origin before appending shifts the copy: an offset of 6 puts the shadow 3.6 right
    // and 6 down.
    cairo_translate(context, style.shadowOffset * 0.6, style.shadowOffset);
    cairo_append_path(context, path);
    SetColour(context, Palette::kInk, 0.22 * style.alpha);
    cairo_fill(context);
    cairo_restore(context);
}

void LayPaper(cairo_t* context, const cairo_path_t* path, Rgb colour, const PaperStyle& style) {
    cairo_new_path(context);
    cairo_append_path(context, path);
    // The edge goes under the sheet, twice as wide, so only its outer half shows: pieces cut
    // from several overlapping parts (clouds, petals) keep one outline round the whole.
    if (style.edgeWidth > 0.0) {
        SetColour(context, Darker(colour, style.edgeDarkness));
        cairo_set_line_width(context, style.edgeWidth * 2.0);
        cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(context);
    }
    SetColour(context, colour);
    cairo_fill_preserve(context);
    // Confines the clip to the grain; left in place, it would cut off the sheets laid later.
    cairo_save(context);
    cairo_clip(context);
    PaintGrain(context, style.grain);
    cairo_restore(context);
}

} // namespace

void FillPaper(cairo_t* context, Rgb colour, const PaperStyle& style) {
    cairo_path_t* path = cairo_copy_path(context);
    // The shadow is painted outside the group below, so CastShadow applies the sheet's alpha
    // itself.
    if (style.shadowOffset > 0.0) {
        CastShadow(context, path, style);
    }
    if (style.alpha >= 1.0) {
        LayPaper(context, path, colour, style);
    } else {
        // A see-through sheet keeps its edge and grain from showing twice where they overlap.
        cairo_push_group(context);
        LayPaper(context, path, colour, style);
        cairo_pop_group_to_source(context);
        cairo_paint_with_alpha(context, style.alpha);
    }
    cairo_new_path(context);
    cairo_path_destroy(path);
}

} // namespace Baker
