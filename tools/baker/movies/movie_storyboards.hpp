#pragma once

#include "tools/baker/movies/storyboard.hpp"

// The three stories the movie scenes play: how the patient fell ill and the nurse set out, how
// the patient woke again, and the staff's credits after it all.
namespace Baker::Movies {

/// The prologue before the title: the patient's life draining and the nurse setting out.
Storyboard IntroStoryboard();
/// After the boss: the life coming back, the patient sitting up at sunrise, flowers.
Storyboard ClearStoryboard();
/// The credits rolling over a calm night on the hill.
Storyboard EndingStoryboard();

} // namespace Baker::Movies
