#pragma once

#include "tools/baker/core/paper.hpp"
#include "tools/baker/core/picture.hpp"

#include <string>

// The play screen's corner: the patient's life bar on its backing plate, the patient's face in
// its porthole and the word that names the patient's mood.
namespace Baker::Hud {

enum class Mood { Good, Normal, Bad };

/// The backing plate the life bar lies on, with the slot the bar fills.
Painter LifeBarFrame();
/// The life bar: painted on the right half only, so that scaling about the picture's centre keeps
/// the bar's left end in place and shortens it from the right.
Painter LifeBar();
/// The patient's face in one mood, filling a round card.
Painter PatientFace(Mood mood);
/// The porthole frame laid over the face; its hole sits over the face, which is drawn 10 pixels
/// right of and 7 below the frame's centre.
Painter FaceFrame();
/// A mood word in paper letters.
Painter MoodLabel(std::string word, Rgb colour);

} // namespace Baker::Hud
