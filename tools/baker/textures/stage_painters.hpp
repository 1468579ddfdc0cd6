#pragma once

#include "tools/baker/core/paper.hpp"
#include "tools/baker/core/picture.hpp"

// The stages' scenery: the dusk sky of stage 1, the dark stage of the boss with its red curtains
// and the painted ward backdrop, and the terrain pieces the levels are built of.
namespace Baker::Stage {

/// Stage 1's far backdrop: a dusk sky over paper hills and a hospital far away.
Painter DuskBackdrop();
/// The boss stage's far backdrop: a dark blue-grey stage with spotlights and floorboards.
Painter BossBackdrop();
/// The painted ward hung behind the boss, raised when the boss breaks.
Painter BossScenery();
/// A red stage curtain with its folds; the left one hangs its loose edge on the right.
Painter Curtain(bool left);

/// Kinds of terrain piece; each fills its whole picture, as a piece's board spans its outline.
enum class Terrain { Ground, Hill, Block, Shelf, Bed, Wall, StageFloor, StageStep };
/// A terrain piece of the given kind, tinted for stage 1 or the boss stage.
Painter TerrainPiece(Terrain terrain);

} // namespace Baker::Stage
