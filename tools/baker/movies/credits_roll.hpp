#pragma once

#include "tools/baker/core/canvas.hpp"

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

// The staff credits of the ending, set once as one tall strip of paper letters, then rolled up
// the card a fraction of a pixel at a time so the words glide without shimmering.
namespace Baker::Movies {

/// One role with the people who filled it.
struct Credit {
    std::string roleJapanese;
    std::string roleEnglish;
    std::vector<std::string> names;
};

class CreditsRoll final {
public:
    /// The credits set for a card of the given width, ending with the game's logo and a thank-you.
    CreditsRoll(const std::vector<Credit>& credits, int width);

    /// Paints the roll at the moment seconds into the card: it rises from below bottom from
    /// startSeconds, fades in and out at the edges of the band from 0 to bottom, and comes to
    /// rest with the logo in the middle of the band at stopSeconds.
    void Paint(cairo_t* context, double bottom, double seconds, double startSeconds, double stopSeconds) const;

private:
    std::unique_ptr<Canvas> strip;
    /// Where the logo's middle lies on the strip.
    double logoCentre = 0.0;
};

} // namespace Baker::Movies
