#pragma once

#include "tools/baker/core/paper.hpp"
#include "tools/baker/core/picture.hpp"

#include <string>

// The title menu's hospital dream: a paper city, cages hanging from the sky with the patient in
// one of them, the logo, the patient's chart, the menu plates and words, the red-pencil check
// mark and the decision stamp.
namespace Baker::Title {

/// The game's name in paper letters with its reading beneath.
Painter Logo();
/// One building of the city; index 1 (nearest) to 8 (farthest, palest) varies shape and colour.
Painter Building(int index);
/// A cage on a long rope: the rope fills the top, the cage sits at the bottom.
Painter Cage(int index);
/// The patient in a gown, sitting hunched with a pillow.
Painter Patient();
/// The patient's chart on a clipboard, with room at the bottom for the stamp.
Painter Chart();
/// The round red seal stamped on the chart.
Painter DecisionStamp();
/// A paper plate a menu word lies on.
Painter Plate(Rgb colour);
/// A menu word in paper letters on a transparent ground.
Painter MenuWord(std::string word);
/// One stroke piece of the red-pencil check mark (0 to 3, then 9 the final flick); the five pieces
/// shown together make the whole mark.
Painter CheckStroke(int piece);
/// One line of small words on a soft strip.
Painter Notice(std::string line);

} // namespace Baker::Title
