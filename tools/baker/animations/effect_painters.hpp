#pragma once

#include "tools/baker/core/flip_book.hpp"
#include "tools/baker/core/paper.hpp"
#include "tools/baker/core/picture.hpp"

// The cels of the game's animated effects. Every effect shows its main moment in the first half
// of its cels and spends the second half fading, so it reads well however fast the game steps it.
namespace Baker::Effects {

/// The bomb going off: a paper burst with flying scraps and a ring of smoke.
CelPainter Explosion();
/// The jump stool springing: a coil stretching with lines flying up.
CelPainter Spring();
/// The bike's bell ringing.
CelPainter BellRing();
/// The flask appearing, bubbling, and blowing upward.
CelPainter FlaskAppear();
/// The bomb's fuse burning down with sparks.
CelPainter BombFuse();
/// The air horn appearing and blasting to the right.
CelPainter AirHornBlast();
/// An item popping out of a sparkle: its picture grows in with a little bounce.
CelPainter ItemPop(Painter item);
/// The bike popping out of a sparkle, wheels turning.
CelPainter BikePop();
/// The nurse-call button appearing and ringing.
CelPainter NurseCallAppear();

/// A hit: a sharp star that flashes and shrinks.
CelPainter HitStar(Rgb colour, double spin);
/// Puffs of dust: from the feet to both sides (spread), or rising (rise).
CelPainter Dust(double spread, double rise);
/// Little stars circling over a dazed head.
CelPainter DizzyStars();
/// The player coming back: a column of light and paper confetti.
CelPainter Respawn();
/// An enemy torn into paper scraps.
CelPainter Defeat();
/// Two footprints pressed one after the other.
CelPainter Footprints();
/// The refused layer switch: a red cross that shakes.
CelPainter Refusal();
/// A soft glow in a material's shape: 0 circle, 1 triangle, 2 stick.
CelPainter Glow(int shape);
/// Twinkling sparkles.
CelPainter Sparkles(Rgb colour);
/// A ring spreading out.
CelPainter Ring(Rgb colour);
/// The boss stage's end: a great paper flower opening with streamers.
CelPainter CurtainCall();

/// The layer switch over the whole screen: paper petals whirling in (moveIn) or out.
CelPainter LayerWhirl(bool moveIn);
/// The nurse call over the whole screen: a giant paper nurse striding across.
CelPainter NurseStride();
/// The bike's wheels going round.
CelPainter BikeTurning();
/// The assistant talking in its bubble.
CelPainter AssistantTalking();

} // namespace Baker::Effects
