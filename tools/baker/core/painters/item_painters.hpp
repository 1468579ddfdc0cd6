#pragma once

#include "tools/baker/core/paper.hpp"
#include "tools/baker/core/picture.hpp"

// The shapes the player carries and what they turn into: circle, triangle and stick materials,
// the items made of them, the stage props that act like silhouettes, and the shard the boss
// drops. Each fills its picture, as the boards are sized to the shape.
namespace Baker::Items {

/// A round material: a paper disc filling the picture.
Painter CircleMaterial(Rgb colour);
/// A triangular material, point up, filling the picture.
Painter TriangleMaterial(Rgb colour);
/// A stick material: an upright strip filling the picture.
Painter StickMaterial(Rgb colour);
/// The paper shard the boss drops, point down.
Painter Shard();
/// The air horn: a rubber bulb and a brass horn facing right.
Painter AirHorn();
/// The jump stool: a step stool on a coiled spring.
Painter JumpStool();
/// The pendulum: a rope from the top edge to a heavy ball near the bottom.
Painter Pendulum();
/// The round-bottomed flask body of the standing flask prop.
Painter FlaskBody();

/// The bike with its wheels turned by turn (0 to 1, a full turn).
void PaintBike(cairo_t* context, double width, double height, double turn);
/// A round bomb with its fuse burnt down to fuseLeft (1 whole, 0 gone).
void PaintBomb(cairo_t* context, double cx, double cy, double radius, double fuseLeft);
/// The nurse-call push button on its cord.
void PaintNurseCallButton(cairo_t* context, double cx, double cy, double size, bool lit);
/// A flask with liquid at the given level (0 to 1).
void PaintFlask(cairo_t* context, double cx, double cy, double size, double level);

} // namespace Baker::Items
