#pragma once

#include "tools/baker/core/paper.hpp"
#include "tools/baker/core/picture.hpp"

// Pictures of the scenes around play: the fade board, the loading banner, the game-over screen
// with its two choices and cursor, and the assistant who talks during play.
namespace Baker::Scenes {

/// The board every fade dims the screen with: dark plum, opaque.
Painter FadeBoard();
/// The loading scene's paper banner with a sleeping patient on a bed.
Painter LoadingBanner();
/// The loading scene's words, laid over the banner.
Painter LoadingWords();
/// The game-over screen's background: the ward at night, a monitor gone flat.
Painter GameOverBackground();
/// The game-over choices, the one picked lit and the other dimmed.
Painter GameOverChoice(bool continueLit);
/// The ring that marks the choice under the cursor.
Painter GameOverCursor();
/// The panel the assistant's words are typed on; drawn at 0.6 × 0.3 of its size, so it is painted
/// stretched to look right when squeezed.
Painter AssistantPanel();

/// The assistant, a paper nurse-bird, in the picture's frame.
void PaintAssistant(cairo_t* context, double width, double height, bool beakOpen, bool eyesShut);

} // namespace Baker::Scenes
