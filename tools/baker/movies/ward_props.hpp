#pragma once

#include <cairo.h>

// The hospital ward of the movies, cut from paper: the patient's bed with the patient in it, the
// drip, the heart monitor and the glass heart that holds the patient's life.
namespace Baker::Movies {

/// How the patient looks at a moment of the story.
struct PatientLook {
    /// 0 lying on the pillow, 1 sitting upright.
    double sitUp = 0.0;
    /// Whether the eyes are open.
    bool eyesOpen = false;
    /// 0 pale and ill, 1 rosy and well.
    double health = 0.0;
};

/// The bed with the patient in it; the bed stands on floorY, centred on centreX, 240 × 140 pixels
/// at scale 1.
void PaintPatientInBed(cairo_t* context, double centreX, double floorY, double scale, const PatientLook& look);

/// A drip stand on floorY at x, about 200 pixels tall at scale 1: the bag holds level (0 to 1)
/// and a drop falls through the chamber as dropPhase runs from 0 to 1.
void PaintDrip(cairo_t* context, double x, double floorY, double scale, double level, double dropPhase);

/// A bedside heart monitor with its top left at (x, y), 110 × 80 pixels at scale 1; its trace
/// runs with seconds, one beat every beatSeconds, flat when beatSeconds is 0.
void PaintMonitor(cairo_t* context, double x, double y, double scale, double seconds, double beatSeconds);

/// The glass heart of the patient's life, centred on (centreX, centreY), size pixels wide: red
/// up to fill (0 to 1), its surface rocking gently with seconds.
void PaintLifeHeart(cairo_t* context, double centreX, double centreY, double size, double fill, double seconds);

} // namespace Baker::Movies
