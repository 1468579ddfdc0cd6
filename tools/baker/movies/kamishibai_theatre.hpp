#pragma once

#include "tools/baker/core/canvas.hpp"
#include "tools/baker/movies/storyboard.hpp"

#include <memory>
#include <vector>

// The wooden paper-theatre box every movie is played in: the storyboard's cards show through
// its window, one pulled out to the left to reveal the next, the caption on a paper strip below,
// the whole movie fading in from black and out to black.
namespace Baker::Movies {

class KamishibaiTheatre final {
public:
    /// The size of every movie picture, in pixels.
    static constexpr int kPictureWidth = 640;
    static constexpr int kPictureHeight = 480;
    /// The size of a card, which is the theatre's window.
    static constexpr int kCardWidth = 520;
    static constexpr int kCardHeight = 350;

    /// A theatre for the storyboard, which is not copied and must outlive the theatre.
    explicit KamishibaiTheatre(const Storyboard& storyboard);
    ~KamishibaiTheatre();
    KamishibaiTheatre(const KamishibaiTheatre&) = delete;
    KamishibaiTheatre& operator=(const KamishibaiTheatre&) = delete;

    /// How many pictures the movie has.
    int FrameCount() const { return frameCount; }
    /// Paints picture number frame (from 0) over the whole canvas, which must be of the picture
    /// size.
    void Paint(int frame, Canvas& canvas);

private:
    /// The card on top at the frame; during a pull, the card being revealed.
    int CardAt(int frame) const;
    const Canvas& Backdrop(int card);
    const Canvas& CaptionLetters(int card);
    void PaintCard(cairo_t* context, int card, int frame);
    void PaintCards(cairo_t* context, int frame);
    void PaintCaptions(cairo_t* context, int frame);
    double CaptionAlpha(int card, int frame) const;

    const Storyboard& storyboard;
    std::vector<int> cardStarts;
    int frameCount = 0;
    std::unique_ptr<Canvas> stage;
    std::vector<std::unique_ptr<Canvas>> backdrops;
    std::vector<std::unique_ptr<Canvas>> captions;
};

} // namespace Baker::Movies
