/*
 * Turns a storyboard into numbered pictures, where a frame number alone decides what is shown. The
 * constructor adds up the card lengths into start frames and paints the unchanging box once. Paint
 * then lays down that stage, the current card with the previous one sliding off it, the captions,
 * and last the black of the fades. Backdrops and caption letters are painted when first needed and
 * kept, while actors are painted anew for each frame.
 */
#include "tools/baker/movies/kamishibai_theatre.hpp"

#include "tools/baker/core/lettering.hpp"
#include "tools/baker/core/shapes.hpp"
#include "tools/baker/movies/easing.hpp"

#include <algorithm>

namespace Baker::Movies {

namespace {

// The window is centred across the picture: 60 + 520 + 60 = 640.
constexpr double kWindowLeft = 60.0;
constexpr double kWindowTop = 22.0;
constexpr double kCaptionLeft = 52.0;
// The box's frame ends at 22 + 350 + 17 = 389, so the paper strip starts 7 pixels below it and
// ends at 468 of 480.
constexpr double kCaptionTop = 396.0;
constexpr double kCaptionWidth = 536.0;
constexpr double kCaptionHeight = 72.0;
constexpr double kCaptionLetterSize = 27.0;

/// A card is pulled out over this many frames (0.9 s), slowly at both ends as by hand.
constexpr int kPullFrames = 27;
constexpr int kFadeInFrames = 24;
constexpr int kFadeOutFrames = 40;
/// The first caption waits for the fade-in; later ones appear as the pull ends.
constexpr int kFirstCaptionDelay = 20;
constexpr int kCaptionFadeFrames = 16;
// Converts frames to the seconds that actors receive; it has to agree with the rate at which the
// movie is shown or their motion runs too fast or too slow.
constexpr double kFramesPerSecond = 30.0;

constexpr Rgb kWood{0.60, 0.38, 0.25};

// Rises from 0 at from to 1 at from + length and stays flat outside, so Ramp(28, 20, 16) is 0.5.
// The cast avoids whole-number division, and length must not be 0.
double Ramp(int frame, int from, int length) {
    return std::clamp(static_cast<double>(frame - from) / length, 0.0, 1.0);
}

void PaintWall(cairo_t* context, Rgb wall) {
    cairo_pattern_t* light = cairo_pattern_create_linear(0, 0, 0, KamishibaiTheatre::kPictureHeight);
    cairo_pattern_add_color_stop_rgb(light, 0.0, Darker(wall, 0.35).r, Darker(wall, 0.35).g, Darker(wall, 0.35).b);
    cairo_pattern_add_color_stop_rgb(light, 1.0, wall.r, wall.g, wall.b);
    cairo_set_source(context, light);
    cairo_paint(context);
    // The context holds its own reference to a source pattern, so the one made here is given up
    // after drawing; without this each call would leak it.
    cairo_pattern_destroy(light);
    PaintGrain(context, 0.5);
}

void PaintBox(cairo_t* context) {
    // Reaches 18 pixels past the window at the sides and 17 above and below. The lip painted next
    // covers the inner 7 and 6, which leaves the visible wooden frame.
    RoundedRect(context, kWindowLeft - 18, kWindowTop - 17, KamishibaiTheatre::kCardWidth + 36,
                KamishibaiTheatre::kCardHeight + 34, 10);
    FillPaper(context, kWood, {.edgeWidth = 2.5, .grain = 0.6, .shadowOffset = 7});
    // A lip inside the frame where the cards rest.
    RoundedRect(context, kWindowLeft - 7, kWindowTop - 6, KamishibaiTheatre::kCardWidth + 14,
                KamishibaiTheatre::kCardHeight + 12, 5);
    FillPaper(context, Darker(kWood, 0.25), {.edgeWidth = 1.5, .grain = 0.4});
    // Brass corner studs.
    for (const double x : {kWindowLeft - 10, kWindowLeft + KamishibaiTheatre::kCardWidth + 10}) {
        // Nine and ten pixels outside the window puts the studs on the wood, beyond the lip.
        for (const double y : {kWindowTop - 9, kWindowTop + KamishibaiTheatre::kCardHeight + 9}) {
            CutCircle(context, x, y, 4.5, "theatre stud");
            FillPaper(context, Palette::kLemon, {.edgeWidth = 1.2, .grain = 0.2});
        }
    }
}

void PaintCaptionStrip(cairo_t* context) {
    RoundedRect(context, kCaptionLeft, kCaptionTop, kCaptionWidth, kCaptionHeight, 12);
    FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 2, .grain = 0.5, .shadowOffset = 5});
}

/// The lip's shadow on the card, so the card seems to sit inside the box.
void PaintWindowShade(cairo_t* context) {
    constexpr double kShade = 12.0;
    cairo_pattern_t* top = cairo_pattern_create_linear(0, kWindowTop, 0, kWindowTop + kShade);
    cairo_pattern_add_color_stop_rgba(top, 0.0, Palette::kInk.r, Palette::kInk.g, Palette::kInk.b, 0.4);
    cairo_pattern_add_color_stop_rgba(top, 1.0, Palette::kInk.r, Palette::kInk.g, Palette::kInk.b, 0.0);
    cairo_rectangle(context, kWindowLeft, kWindowTop, KamishibaiTheatre::kCardWidth, kShade);
    cairo_set_source(context, top);
    cairo_fill(context);
    cairo_pattern_destroy(top);
    // The gradient ends after 8.4 pixels although the rectangle is 12 wide; the rest takes the
    // last, fully transparent stop.
    cairo_pattern_t* left = cairo_pattern_create_linear(kWindowLeft, 0, kWindowLeft + kShade * 0.7, 0);
    cairo_pattern_add_color_stop_rgba(left, 0.0, Palette::kInk.r, Palette::kInk.g, Palette::kInk.b, 0.3);
    cairo_pattern_add_color_stop_rgba(left, 1.0, Palette::kInk.r, Palette::kInk.g, Palette::kInk.b, 0.0);
    cairo_rectangle(context, kWindowLeft, kWindowTop, kShade, KamishibaiTheatre::kCardHeight);
    cairo_set_source(context, left);
    cairo_fill(context);
    cairo_pattern_destroy(left);
}

/// The soft shadow a card being pulled out casts on the card beneath, right of its edge.
void PaintPulledEdgeShadow(cairo_t* context) {
    // Drawn in the pulled card's own coordinates, so the caller must still have the context
    // shifted with that card. The shadow begins at x = 520, outside the card, and the window's
    // clip trims what falls beyond the opening.
    constexpr double kShadowWidth = 16.0;
    const double edge = KamishibaiTheatre::kCardWidth;
    cairo_pattern_t* shadow = cairo_pattern_create_linear(edge, 0, edge + kShadowWidth, 0);
    cairo_pattern_add_color_stop_rgba(shadow, 0.0, Palette::kInk.r, Palette::kInk.g, Palette::kInk.b, 0.35);
    cairo_pattern_add_color_stop_rgba(shadow, 1.0, Palette::kInk.r, Palette::kInk.g, Palette::kInk.b, 0.0);
    cairo_rectangle(context, edge, 0, kShadowWidth, KamishibaiTheatre::kCardHeight);
    cairo_set_source(context, shadow);
    cairo_fill(context);
    cairo_pattern_destroy(shadow);
    // The card's own cut edge.
    SetColour(context, Palette::kInk, 0.6);
    cairo_rectangle(context, edge - 1.5, 0, 1.5, KamishibaiTheatre::kCardHeight);
    cairo_fill(context);
}

} // namespace

// Both picture lists start with one empty slot per card, filled later on demand. The stage is
// painted here because wall, box and strip don't change during the movie.
KamishibaiTheatre::KamishibaiTheatre(const Storyboard& shownStoryboard)
    : storyboard(shownStoryboard), stage(std::make_unique<Canvas>(kPictureWidth, kPictureHeight)),
      backdrops(shownStoryboard.cards.size()), captions(shownStoryboard.cards.size()) {
    // A card starts where the lengths before it end: three cards of 180 give starts 0, 180 and 360
    // and a frame count of 540.
    for (const Card& card : storyboard.cards) {
        cardStarts.push_back(frameCount);
        frameCount += card.frames;
    }
    cairo_t* context = stage->Context();
    PaintWall(context, storyboard.wall);
    PaintBox(context);
    PaintCaptionStrip(context);
}

KamishibaiTheatre::~KamishibaiTheatre() = default;

// Finds the first start later than the frame and steps back one. With starts 0, 180 and 360, frame
// 200 gives 2 - 1 = 1, and frame 180 already belongs to card 1. Frames past the end stay on the
// last card, and negative ones are held at card 0.
int KamishibaiTheatre::CardAt(int frame) const {
    const auto after = std::upper_bound(cardStarts.begin(), cardStarts.end(), frame);
    return std::max(0, static_cast<int>(after - cardStarts.begin()) - 1);
}

// Paints the card's still part on first use and hands out the kept canvas afterwards. A card
// without a backdrop function gets a canvas with nothing painted on it.
const Canvas& KamishibaiTheatre::Backdrop(int card) {
    auto& backdrop = backdrops[static_cast<std::size_t>(card)];
    if (!backdrop) {
        backdrop = std::make_unique<Canvas>(kCardWidth, kCardHeight);
        const auto& paint = storyboard.cards[static_cast<std::size_t>(card)].backdrop;
        if (paint) {
            cairo_save(backdrop->Context());
            paint(backdrop->Context(), kCardWidth, kCardHeight);
            cairo_restore(backdrop->Context());
        }
    }
    return *backdrop;
}

// Letters are kept on a canvas of their own so that a fade only changes the alpha they are laid
// down with, not the drawing of the text.
const Canvas& KamishibaiTheatre::CaptionLetters(int card) {
    auto& letters = captions[static_cast<std::size_t>(card)];
    if (!letters) {
        letters = std::make_unique<Canvas>(static_cast<int>(kCaptionWidth), static_cast<int>(kCaptionHeight));
        DrawCentredText(letters->Context(), storyboard.cards[static_cast<std::size_t>(card)].caption,
                        kCaptionWidth * 0.5, kCaptionHeight * 0.5,
                        {.size = kCaptionLetterSize, .fill = Palette::kPlum}, kCaptionWidth - 40);
    }
    return *letters;
}

// Paints one whole card with its corner at the origin, so the caller decides where it lies. The
// clip keeps actors who walk or fly in from outside from showing beyond the card's edge.
void KamishibaiTheatre::PaintCard(cairo_t* context, int card, int frame) {
    const Card& shown = storyboard.cards[static_cast<std::size_t>(card)];
    cairo_save(context);
    cairo_rectangle(context, 0, 0, kCardWidth, kCardHeight);
    cairo_clip(context);
    cairo_set_source_surface(context, Backdrop(card).Surface(), 0, 0);
    cairo_paint(context);
    if (shown.actors) {
        // Keeps growing past the card's own length while the card is being pulled away. Progress
        // then stays at 1 but seconds run on, so swaying and drifting don't freeze during the
        // pull.
        const int sinceReveal = frame - cardStarts[static_cast<std::size_t>(card)];
        // Dividing by frames - 1 gives the last frame progress 1 exactly, as in 179 / 179. The
        // lower bound of 1 prevents a division by zero for a card of one frame.
        const Moment moment{.progress = std::clamp(static_cast<double>(sinceReveal) / std::max(1, shown.frames - 1), 0.0, 1.0),
                            .seconds = sinceReveal / kFramesPerSecond};
        shown.actors(context, kCardWidth, kCardHeight, moment);
    }
    cairo_restore(context);
}

// The new card goes down first and the old one slides left on top of it, as in a real paper
// theatre.
void KamishibaiTheatre::PaintCards(cairo_t* context, int frame) {
    const int card = CardAt(frame);
    cairo_save(context);
    cairo_rectangle(context, kWindowLeft, kWindowTop, kCardWidth, kCardHeight);
    cairo_clip(context);
    cairo_translate(context, kWindowLeft, kWindowTop);
    PaintCard(context, card, frame);
    const int sinceReveal = frame - cardStarts[static_cast<std::size_t>(card)];
    // The first card has no card before it to pull.
    if (card > 0 && sinceReveal < kPullFrames) {
        // At 0 the old card still covers the new one entirely, so the change of card is not seen
        // as a cut. The shift adds to the window's own offset.
        cairo_translate(context, -kCardWidth * EaseInOut(static_cast<double>(sinceReveal) / kPullFrames), 0);
        PaintCard(context, card - 1, frame);
        PaintPulledEdgeShadow(context);
    }
    cairo_restore(context);
    // Comes after the restore because it is given in picture coordinates, and after the cards so
    // that its shade lies over both.
    PaintWindowShade(context);
}

// With 180 frame cards, the first caption fades in from frame 20 to 36 and out from 180 to 189.
// The next begins at 180 + 13 = 193, so the two don't overlap on the strip. The last card's
// fade-out would start at the movie's end, so that caption leaves with the fade to black.
double KamishibaiTheatre::CaptionAlpha(int card, int frame) const {
    const int start = cardStarts[static_cast<std::size_t>(card)];
    const int end = start + storyboard.cards[static_cast<std::size_t>(card)].frames;
    const int appear = card == 0 ? start + kFirstCaptionDelay : start + kPullFrames / 2;
    const double in = Ramp(frame, appear, kCaptionFadeFrames);
    // A caption leaves while its card is pulled, before the next caption comes.
    const double out = 1.0 - Ramp(frame, end, kPullFrames / 3);
    return std::min(in, out);
}

void KamishibaiTheatre::PaintCaptions(cairo_t* context, int frame) {
    const int card = CardAt(frame);
    // During a pull the previous caption may still be fading, so both are tried. The index is -1
    // on the first card, which is why it is checked before the lookup.
    for (const int shown : {card - 1, card}) {
        if (shown < 0 || storyboard.cards[static_cast<std::size_t>(shown)].caption.empty()) {
            continue;
        }
        const double alpha = CaptionAlpha(shown, frame);
        if (alpha > 0.0) {
            cairo_set_source_surface(context, CaptionLetters(shown).Surface(), kCaptionLeft, kCaptionTop);
            cairo_paint_with_alpha(context, alpha);
        }
    }
}

// The stage is copied over the canvas first and covers what an earlier frame left there. An empty
// storyboard shows just the box, which also keeps CardAt's answer from being used on an empty
// list.
void KamishibaiTheatre::Paint(int frame, Canvas& canvas) {
    cairo_t* context = canvas.Context();
    cairo_save(context);
    cairo_set_source_surface(context, stage->Surface(), 0, 0);
    cairo_paint(context);
    if (!storyboard.cards.empty()) {
        PaintCards(context, frame);
        PaintCaptions(context, frame);
    }
    // The fade-out divides by 39 rather than 40 so that the last frame is fully black: of 1080
    // frames it starts at 1040, and 1079 gives 39 / 39. Frame 0 is fully black too.
    const double shown = std::min(Ramp(frame, 0, kFadeInFrames), 1.0 - Ramp(frame, frameCount - kFadeOutFrames, kFadeOutFrames - 1));
    if (shown < 1.0) {
        cairo_set_source_rgb(context, 0, 0, 0);
        cairo_paint_with_alpha(context, 1.0 - shown);
    }
    cairo_restore(context);
}

} // namespace Baker::Movies
