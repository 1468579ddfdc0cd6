#pragma once

#include <cstdint>

// Which effect an EffectRequest asks for. Types 0 to 7 make an effect class of their own; 8 to
// 26, 33 and 34 make an animated board from the effect list's row `type - kFirstListEffect`
// (Resource/CSV/ResourceData/EffectList.csv) and play that row's sound; the materials' glow
// types and every other number make nothing.
enum EffectType : std::int32_t {
    kEffectBlank = 0,
    /// The whirl of a switch one level back, into the screen.
    kEffectLayerMoveIn = 1,
    /// The whirl of a switch one level forward, out of the screen.
    kEffectLayerMoveOut = 2,
    kEffectExtendLine = 3,
    kEffectExtendCircle = 4,
    /// An animated board made from the request as it stands.
    kEffectAnimation = 5,
    kEffectScreenAnimation = 6,
    /// The player's silhouette squash during a switch.
    kEffectSilhouetting = 7,

    kEffectBombExplosion = 8,
    kEffectStoolSprung = 9,
    kEffectBicycleBell = 10,
    kEffectFlaskCreated = 11,
    kEffectBombFuse = 12,
    kEffectAirHornCreated = 13,
    kEffectJumpStoolCreated = 14,
    kEffectBikeCreated = 15,
    kEffectNurseCallCreated = 16,
    kEffectPlayerDamaged = 17,
    kEffectPlayerWalk = 18,
    kEffectPlayerGetUp = 19,
    kEffectPlayerJump = 20,
    kEffectPlayerLanding = 21,
    kEffectPlayerRespawn = 22,
    kEffectEnemyHit = 23,
    kEffectEnemyHeavyHit = 24,
    kEffectEnemyDefeat = 25,
    kEffectPlayerFootsteps = 26,
    /// The materials ask for these while active; nothing is made for them.
    kEffectTriangleGlow = 27,
    kEffectStickGlow = 28,
    kEffectCircleGlow = 29,
    /// The boss stage's closing curtain call.
    kEffectCurtainCall = 33,
    kEffectLayerMoveRefused = 34,

    /// The effect list's first row is this type's.
    kFirstListEffect = kEffectBombExplosion,
};
