// What each sound effect is made of. Pitches are Hz, times seconds; the comment above each
// recipe says what moment of the game it marks and how it is meant to sound.
#include "tools/baker/sound/sound_effects.hpp"

#include <vector>

namespace Baker::Sound {
namespace {

/// A struck percussive shape: instant rise, then a fall of the given time; held for hold.
Envelope Struck(float decay, float release = 0.05f) { return {.attack = 0.001f, .decay = decay, .sustain = 0.0f, .release = release}; }

/// A bell partial struck at delay: frequency modulation gives the metallic shimmer.
Tone Bell(float pitch, float delay, float decay, float gain, float fmRatio = 3.5f) {
    return {.waveform = Waveform::Sine, .startPitch = pitch, .fmRatio = fmRatio, .fmIndex = 0.3f, .fmDecay = decay * 0.5f,
            .envelope = Struck(decay, decay), .gain = gain, .delay = delay, .hold = decay * 1.5f};
}

/// The bicycle bell: a bright partial and its inharmonic overtone, shimmering.
std::vector<Tone> BicycleBellStrike(float delay) {
    return {
        {.waveform = Waveform::Sine, .startPitch = 2093.0f, .fmRatio = 1.41f, .fmIndex = 0.5f, .fmDecay = 0.15f,
         .envelope = Struck(0.3f, 0.25f), .tremoloRate = 11.0f, .tremoloDepth = 0.35f, .gain = 0.8f, .delay = delay, .hold = 0.5f},
        {.waveform = Waveform::Sine, .startPitch = 5777.0f, .envelope = Struck(0.12f, 0.1f), .gain = 0.3f, .delay = delay, .hold = 0.2f},
    };
}

std::vector<Tone> Joined(std::vector<Tone> first, const std::vector<Tone>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::vector<SoundEffectRecipe> MakeRecipes() {
    return {
        // A quick upward chirp: the character leaves the ground.
        {"SE_Player_Jump", 0.25, {
            {.waveform = Waveform::Square, .startPitch = 220.0f, .endPitch = 660.0f, .sweepSeconds = 0.12f,
             .envelope = Struck(0.12f), .filter = FilterKind::LowPass, .cutoffStart = 2500.0f, .gain = 0.5f, .hold = 0.18f},
            {.waveform = Waveform::Sine, .startPitch = 440.0f, .endPitch = 1320.0f, .sweepSeconds = 0.12f,
             .envelope = Struck(0.12f), .gain = 0.4f, .hold = 0.18f},
        }},
        // A soft thud and a puff of dust: feet back on the ground.
        {"SE_Player_Landing", 0.25, {
            {.waveform = Waveform::Sine, .startPitch = 110.0f, .endPitch = 45.0f, .sweepSeconds = 0.08f,
             .envelope = Struck(0.07f, 0.04f), .hold = 0.12f},
            {.waveform = Waveform::Noise, .envelope = Struck(0.03f), .filter = FilterKind::LowPass, .cutoffStart = 700.0f,
             .gain = 0.6f, .hold = 0.06f, .seed = 3},
        }},
        // Footsteps: a short scuff and a tap, the second a shade lower so a walk alternates.
        {"SE_Player_Walk1", 0.12, {
            {.waveform = Waveform::Noise, .envelope = Struck(0.02f, 0.02f), .filter = FilterKind::BandPass,
             .cutoffStart = 1100.0f, .resonance = 1.2f, .hold = 0.04f, .seed = 21},
            {.waveform = Waveform::Sine, .startPitch = 95.0f, .endPitch = 60.0f, .envelope = Struck(0.03f, 0.02f),
             .gain = 0.7f, .hold = 0.05f},
        }},
        {"SE_Player_Walk2", 0.12, {
            {.waveform = Waveform::Noise, .envelope = Struck(0.02f, 0.02f), .filter = FilterKind::BandPass,
             .cutoffStart = 850.0f, .resonance = 1.2f, .hold = 0.04f, .seed = 22},
            {.waveform = Waveform::Sine, .startPitch = 85.0f, .endPitch = 55.0f, .envelope = Struck(0.03f, 0.02f),
             .gain = 0.7f, .hold = 0.05f},
        }},
        // An "ouch": a falling, wobbling cry over a hit.
        {"SE_Player_Damaged", 0.45, {
            {.waveform = Waveform::Square, .startPitch = 700.0f, .endPitch = 180.0f, .sweepSeconds = 0.35f,
             .vibratoRate = 18.0f, .vibratoDepth = 0.06f, .envelope = {.attack = 0.002f, .decay = 0.2f, .sustain = 0.3f, .release = 0.08f},
             .filter = FilterKind::LowPass, .cutoffStart = 3000.0f, .gain = 0.6f, .hold = 0.3f},
            {.waveform = Waveform::Noise, .envelope = Struck(0.04f), .filter = FilterKind::BandPass, .cutoffStart = 1500.0f,
             .gain = 0.7f, .hold = 0.05f, .seed = 5},
        }},
        // A bonk: the character runs into something and falls over.
        {"SE_Player_Collision", 0.35, {
            {.waveform = Waveform::Sine, .startPitch = 170.0f, .endPitch = 60.0f, .sweepSeconds = 0.1f,
             .envelope = Struck(0.1f), .hold = 0.15f},
            {.waveform = Waveform::Triangle, .startPitch = 320.0f, .endPitch = 260.0f, .envelope = Struck(0.08f),
             .gain = 0.5f, .hold = 0.1f},
            {.waveform = Waveform::Noise, .envelope = Struck(0.03f), .filter = FilterKind::BandPass, .cutoffStart = 500.0f,
             .resonance = 0.8f, .gain = 0.6f, .hold = 0.05f, .seed = 6},
        }},
        // A sparkling rising arpeggio: an item has appeared.
        {"SE_Item_Spawn", 0.75, {
            Bell(1046.5f, 0.0f, 0.2f, 0.6f), Bell(1318.5f, 0.06f, 0.2f, 0.6f), Bell(1568.0f, 0.12f, 0.2f, 0.6f),
            Bell(2093.0f, 0.18f, 0.25f, 0.6f),
            {.waveform = Waveform::Noise, .envelope = {.attack = 0.05f, .decay = 0.2f, .sustain = 0.0f, .release = 0.1f},
             .filter = FilterKind::HighPass, .cutoffStart = 6000.0f, .tremoloRate = 30.0f, .tremoloDepth = 0.8f,
             .gain = 0.15f, .hold = 0.4f, .seed = 8},
        }},
        // A hissing, spitting fuse.
        {"SE_Item_Bomb_Fuse", 1.3, {
            {.waveform = Waveform::Crackle, .startPitch = 900.0f, .envelope = {.attack = 0.02f, .decay = 1.0f, .sustain = 1.0f, .release = 0.2f},
             .filter = FilterKind::HighPass, .cutoffStart = 2500.0f, .gain = 0.3f, .hold = 1.0f, .seed = 31},
            {.waveform = Waveform::Noise, .envelope = {.attack = 0.05f, .decay = 0.5f, .sustain = 0.6f, .release = 0.2f},
             .filter = FilterKind::BandPass, .cutoffStart = 5500.0f, .resonance = 1.5f, .tremoloRate = 13.0f,
             .tremoloDepth = 0.5f, .hold = 1.0f, .seed = 32},
        }},
        // The explosion: a boom, a roar that darkens, and flying debris.
        {"SE_Item_Bomb_Fire", 1.4, {
            {.waveform = Waveform::Noise, .envelope = Struck(0.35f, 0.2f), .filter = FilterKind::LowPass,
             .cutoffStart = 4000.0f, .cutoffEnd = 150.0f, .hold = 1.0f, .seed = 41},
            {.waveform = Waveform::Sine, .startPitch = 90.0f, .endPitch = 28.0f, .sweepSeconds = 0.5f,
             .envelope = Struck(0.3f, 0.1f), .hold = 0.6f},
            {.waveform = Waveform::Crackle, .startPitch = 300.0f, .envelope = Struck(0.5f, 0.2f), .filter = FilterKind::BandPass,
             .cutoffStart = 1500.0f, .gain = 0.6f, .hold = 0.9f, .seed = 42},
        }},
        // "Boing": the jump stool's spring lets go.
        {"SE_Item_Spring_Fire", 0.7, {
            {.waveform = Waveform::Sine, .startPitch = 180.0f, .endPitch = 520.0f, .sweepSeconds = 0.15f,
             .vibratoRate = 14.0f, .vibratoDepth = 0.12f, .envelope = Struck(0.35f, 0.1f), .hold = 0.55f},
            {.waveform = Waveform::Triangle, .startPitch = 360.0f, .endPitch = 1040.0f, .sweepSeconds = 0.15f,
             .vibratoRate = 14.0f, .vibratoDepth = 0.12f, .envelope = Struck(0.2f), .gain = 0.35f, .hold = 0.4f},
        }},
        // "Ring ring": the bike's bell.
        {"SE_Item_Bicycle_Fire", 1.1, Joined(BicycleBellStrike(0.0f), BicycleBellStrike(0.2f))},
        // The nurse-call chime of a hospital ward: three falling bell tones.
        {"SE_Item_NurseCall", 1.9, {
            Bell(784.0f, 0.0f, 0.6f, 0.7f, 3.0f), Bell(1568.0f, 0.0f, 0.3f, 0.15f, 3.0f),
            Bell(659.3f, 0.35f, 0.6f, 0.7f, 3.0f), Bell(1318.5f, 0.35f, 0.3f, 0.15f, 3.0f),
            Bell(523.3f, 0.7f, 0.7f, 0.7f, 3.0f), Bell(1046.5f, 0.7f, 0.3f, 0.15f, 3.0f),
        }},
        // A giant's footstep that shakes the scene: deep boom, dull thump, a heel's click.
        {"SE_Item_NurseSteps", 0.7, {
            {.waveform = Waveform::Sine, .startPitch = 75.0f, .endPitch = 32.0f, .sweepSeconds = 0.2f,
             .envelope = Struck(0.18f, 0.1f), .hold = 0.4f},
            {.waveform = Waveform::Noise, .envelope = Struck(0.08f), .filter = FilterKind::LowPass, .cutoffStart = 600.0f,
             .cutoffEnd = 200.0f, .gain = 0.8f, .hold = 0.15f, .seed = 51},
            {.waveform = Waveform::Noise, .envelope = Struck(0.015f, 0.01f), .filter = FilterKind::BandPass,
             .cutoffStart = 2600.0f, .resonance = 1.0f, .gain = 0.3f, .hold = 0.02f, .seed = 52},
        }},
        // "Pow": an enemy is hit.
        {"SE_Enemy_Damaged", 0.35, {
            {.waveform = Waveform::Noise, .envelope = Struck(0.05f), .filter = FilterKind::BandPass, .cutoffStart = 1600.0f,
             .resonance = 0.9f, .gain = 0.8f, .hold = 0.06f, .seed = 61},
            {.waveform = Waveform::Square, .startPitch = 520.0f, .endPitch = 140.0f, .sweepSeconds = 0.15f,
             .envelope = Struck(0.09f), .filter = FilterKind::LowPass, .cutoffStart = 2400.0f, .gain = 0.5f, .hold = 0.15f},
        }},
        // "Poof": an enemy bursts into nothing, leaving a twinkle.
        {"SE_Enemy_Annihilation", 0.9, {
            {.waveform = Waveform::Noise, .envelope = {.attack = 0.005f, .decay = 0.3f, .sustain = 0.0f, .release = 0.2f},
             .filter = FilterKind::BandPass, .cutoffStart = 3500.0f, .cutoffEnd = 250.0f, .resonance = 1.5f, .hold = 0.6f, .seed = 71},
            {.waveform = Waveform::Sine, .startPitch = 900.0f, .endPitch = 110.0f, .sweepSeconds = 0.45f,
             .envelope = Struck(0.25f), .gain = 0.5f, .hold = 0.5f},
            Bell(1568.0f, 0.15f, 0.2f, 0.25f), Bell(2093.0f, 0.25f, 0.2f, 0.25f),
        }},
        // A rising whoosh with a shimmer: the character steps through to another depth.
        {"SE_Player_Layer_Move_Succes", 0.9, {
            {.waveform = Waveform::Noise, .envelope = {.attack = 0.25f, .decay = 0.3f, .sustain = 0.8f, .release = 0.35f},
             .filter = FilterKind::BandPass, .cutoffStart = 300.0f, .cutoffEnd = 4000.0f, .resonance = 2.5f, .hold = 0.5f, .seed = 81},
            {.waveform = Waveform::Sine, .startPitch = 330.0f, .endPitch = 990.0f, .sweepSeconds = 0.6f, .fmRatio = 2.0f,
             .fmIndex = 0.4f, .fmDecay = 0.5f, .envelope = {.attack = 0.15f, .decay = 0.5f, .sustain = 0.6f, .release = 0.3f},
             .gain = 0.35f, .hold = 0.45f},
        }},
        // "Bu-buh": two low buzzes, the way behind is blocked.
        {"SE_Player_Layer_Move_Fail", 0.45, {
            {.waveform = Waveform::Square, .startPitch = 150.0f, .envelope = {.attack = 0.003f, .decay = 0.1f, .sustain = 0.7f, .release = 0.03f},
             .filter = FilterKind::LowPass, .cutoffStart = 900.0f, .gain = 0.8f, .hold = 0.1f},
            {.waveform = Waveform::Square, .startPitch = 110.0f, .envelope = {.attack = 0.003f, .decay = 0.1f, .sustain = 0.7f, .release = 0.03f},
             .filter = FilterKind::LowPass, .cutoffStart = 900.0f, .gain = 0.8f, .delay = 0.16f, .hold = 0.14f},
        }},
        // The menu cursor: a short bright blip.
        {"SE_UI_Select", 0.15, {
            {.waveform = Waveform::Sine, .startPitch = 1320.0f, .endPitch = 1760.0f, .sweepSeconds = 0.03f,
             .envelope = Struck(0.05f, 0.03f), .hold = 0.08f},
            {.waveform = Waveform::Triangle, .startPitch = 2640.0f, .envelope = Struck(0.05f, 0.03f), .gain = 0.2f, .hold = 0.08f},
        }},
        // Confirm: two rising bell notes.
        {"SE_UI_Decide", 0.5, {
            Bell(1046.5f, 0.0f, 0.18f, 0.7f, 2.0f), Bell(1568.0f, 0.08f, 0.2f, 0.7f, 2.0f),
        }},
        // Back: the same gesture falling, softer.
        {"SE_UI_Return", 0.4, {
            {.waveform = Waveform::Triangle, .startPitch = 784.0f, .envelope = Struck(0.12f), .filter = FilterKind::LowPass,
             .cutoffStart = 3000.0f, .gain = 0.8f, .hold = 0.18f},
            {.waveform = Waveform::Triangle, .startPitch = 523.3f, .envelope = Struck(0.12f), .filter = FilterKind::LowPass,
             .cutoffStart = 3000.0f, .gain = 0.8f, .delay = 0.08f, .hold = 0.18f},
        }},
        // A pen scratching a check mark onto the chart.
        {"SE_UI_Select_Draw", 0.35, {
            {.waveform = Waveform::Noise, .envelope = {.attack = 0.02f, .decay = 0.3f, .sustain = 0.7f, .release = 0.08f},
             .filter = FilterKind::BandPass, .cutoffStart = 3200.0f, .cutoffEnd = 4200.0f, .resonance = 3.0f,
             .tremoloRate = 28.0f, .tremoloDepth = 0.6f, .hold = 0.22f, .seed = 91},
        }},
    };
}

} // namespace

std::span<const SoundEffectRecipe> SoundEffectRecipes() {
    static const std::vector<SoundEffectRecipe> recipes = MakeRecipes();
    return recipes;
}

} // namespace Baker::Sound
