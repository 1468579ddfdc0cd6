#pragma once

#include <cairo.h>

// The heroine of the story as the movies show her: a young nurse cut from paper, in a pink dress
// and a white cap with a red cross, standing or walking.
namespace Baker::Movies {

struct NursePose {
    /// Runs on by 1 per stride; 0 with still is standing.
    double stride = 0.0;
    /// Whether she stands still (no swinging legs, no bobbing).
    bool still = true;
    /// 1 facing right, -1 facing left.
    double facing = 1.0;
    /// Raises her near arm in a wave or a cheer, 0 to 1.
    double armRaised = 0.0;
};

/// The nurse with her feet on (x, floorY), about 150 pixels tall at scale 1.
void PaintNurse(cairo_t* context, double x, double floorY, double scale, const NursePose& pose);

} // namespace Baker::Movies
