/*
 * Sets the credits once on a tall canvas and later slides that canvas through a band of the card.
 * The constructor runs LayOut twice, first to measure and then to draw, and both runs must advance
 * identically for the strip to fit. LayOut also reports the middle of the closing block, from
 * which Paint works out where the roll stops.
 */
#include "tools/baker/movies/credits_roll.hpp"

#include "tools/baker/core/lettering.hpp"
#include "tools/baker/core/painters/title_painters.hpp"
#include "tools/baker/movies/placement.hpp"

#include <algorithm>

namespace Baker::Movies {

namespace {

constexpr double kRoleSize = 22.0;
constexpr double kEnglishSize = 14.0;
constexpr double kNameSize = 20.0;
constexpr double kGapAfterCredit = 34.0;
constexpr double kLogoWidth = 720.0;
constexpr double kLogoHeight = 260.0;
constexpr double kLogoScale = 0.5;
constexpr double kThanksSize = 22.0;
/// The band's edges where the words fade in and out.
constexpr double kFadeEdge = 34.0;

const LetterStyle kRoleStyle{.size = kRoleSize, .fill = Palette::kLemon, .outline = Palette::kInk, .outlineWidth = 2.2};
const LetterStyle kEnglishStyle{.size = kEnglishSize, .fill = Palette::kPeach, .outline = Palette::kInk,
                                .outlineWidth = 1.8};
const LetterStyle kNameStyle{.size = kNameSize, .fill = Palette::kPaperWhite, .outline = Palette::kInk,
                             .outlineWidth = 2.2};

/// Lays the credits out from y = 0 on context (when not null) and returns the height used.
double LayOut(cairo_t* context, const std::vector<Credit>& credits, double width, double& logoCentre) {
    double y = 0.0;
    // Text is centred within its own advance, and y moves on even when nothing is drawn, which
    // keeps the measuring and drawing runs in step.
    const auto line = [&](const std::string& text, const LetterStyle& style, double advance) {
        if (context != nullptr) {
            DrawCentredText(context, text, width * 0.5, y + advance * 0.5, style, width - 20);
        }
        y += advance;
    };
    for (const Credit& credit : credits) {
        line(credit.roleJapanese, kRoleStyle, kRoleSize * 1.4);
        line(credit.roleEnglish, kEnglishStyle, kEnglishSize * 1.6);
        for (const std::string& name : credit.names) {
            line(name, kNameStyle, kNameSize * 1.45);
        }
        y += kGapAfterCredit;
    }
    // A second gap on top of the last credit's own sets the logo 68 below the names.
    y += kGapAfterCredit;
    const double logoHeight = kLogoHeight * kLogoScale;
    if (context != nullptr) {
        PaintAt(context, Title::Logo(), (width - kLogoWidth * kLogoScale) * 0.5, y, kLogoWidth, kLogoHeight, kLogoScale);
    }
    y += logoHeight + 8;
    // The closing block is 130 of logo, 8 of space and 33 for this line, 171 in all, so its centre
    // ends up 85.5 above the y reached here.
    line("あそんでくれて ありがとう！", {.size = kThanksSize, .fill = Palette::kPaperWhite, .outline = Palette::kPlum,
                                        .outlineWidth = 2.4},
         kThanksSize * 1.5);
    // The logo and the thank-you rest together in the middle of the band.
    logoCentre = y - (logoHeight + 8 + kThanksSize * 1.5) * 0.5;
    return y + 8;
}

} // namespace

CreditsRoll::CreditsRoll(const std::vector<Credit>& credits, int width) {
    const double height = LayOut(nullptr, credits, width, logoCentre);
    // The cast drops the fraction of the height, and the added 1 makes up for it so the last row
    // is not cut off.
    strip = std::make_unique<Canvas>(width, static_cast<int>(height) + 1);
    LayOut(strip->Context(), credits, width, logoCentre);
}

void CreditsRoll::Paint(cairo_t* context, double bottom, double seconds, double startSeconds,
                        double stopSeconds) const {
    const double restingTop = bottom * 0.5 - logoCentre;
    // The distance from the bottom edge to the resting place is spread evenly over the given time,
    // so stopSeconds must be later than startSeconds.
    const double speed = (bottom - restingTop) / (stopSeconds - startSeconds);
    // Before the start, top lies below the band and nothing is painted. After the stop, the max
    // holds the strip at its resting place.
    const double top = std::max(restingTop, bottom - speed * (seconds - startSeconds));
    if (top >= bottom) {
        return;
    }
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, bottom);
    cairo_pattern_add_color_stop_rgba(fade, 0.0, 0, 0, 0, 0.0);
    // With a bottom of 236 the words are fully opaque from 34 to 202. The band must be taller than
    // twice kFadeEdge, or the stops would cross.
    cairo_pattern_add_color_stop_rgba(fade, kFadeEdge / bottom, 0, 0, 0, 1.0);
    cairo_pattern_add_color_stop_rgba(fade, 1.0 - kFadeEdge / bottom, 0, 0, 0, 1.0);
    cairo_pattern_add_color_stop_rgba(fade, 1.0, 0, 0, 0, 0.0);
    cairo_save(context);
    cairo_rectangle(context, 0, 0, strip->Width(), bottom);
    cairo_clip(context);
    cairo_set_source_surface(context, strip->Surface(), 0, top);
    // The filter belongs to the source pattern, so it has to be set after the source. Bilinear
    // sampling lets a fractional top move the letters smoothly.
    cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_BILINEAR);
    cairo_mask(context, fade);
    cairo_restore(context);
    cairo_pattern_destroy(fade);
}

} // namespace Baker::Movies
