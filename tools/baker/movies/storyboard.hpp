#pragma once

#include "tools/baker/core/paper.hpp"

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

// A movie as the paper theatre tells it: a stack of picture cards, each shown for a while with
// its caption and pulled out sideways to reveal the next, as a storyteller does with kamishibai.
namespace Baker::Movies {

/// Where a card stands in its time on stage.
struct Moment {
    /// 0 when the card is first revealed, 1 at its last frame on top (held at 1 while it is
    /// pulled out).
    double progress = 0.0;
    /// Seconds since the card was first revealed.
    double seconds = 0.0;
};

/// Paints what never moves on a card, once, on a transparent card-sized context.
using BackdropPainter = std::function<void(cairo_t* context, double width, double height)>;
/// Paints what moves on a card over its backdrop, for one moment.
using ActorPainter = std::function<void(cairo_t* context, double width, double height, const Moment& moment)>;

struct Card {
    /// The line shown under the window while the card is on top; empty for none.
    std::string caption;
    /// Frames from the card's reveal to the start of the next card's reveal.
    int frames = 150;
    BackdropPainter backdrop;
    /// Nothing moves on the card when it is empty.
    ActorPainter actors;
};

struct Storyboard {
    /// Where the movie goes under the game's data root.
    std::string file;
    /// The colour of the wall behind the theatre.
    Rgb wall = Palette::kPlum;
    std::vector<Card> cards;
};

} // namespace Baker::Movies
