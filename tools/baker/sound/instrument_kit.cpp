/*
 * Builds the instruments as lists of layered tones. Each function makes its instrument on the
 * first call and returns the same object from then on, so tracks may keep a pointer to it. In the
 * pitched ones startPitch is a multiple of the note's pitch; the drums end with true, which sets
 * fixedPitch and makes it Hz. Fields must be named in the order Tone declares them.
 */
#include "tools/baker/sound/instrument_kit.hpp"

#include "tools/baker/sound/instrument.hpp"

namespace Baker::Sound::InstrumentKit {

// The second tone sits an octave up (440 Hz gives 880) and dies away, while the first settles at
// 0.2: a bright strike over a warm held note.
const Instrument& Keys() {
    static const Instrument instrument{{
        {.waveform = Waveform::Sine, .fmRatio = 1.0f, .fmIndex = 0.35f, .fmDecay = 0.4f,
         .envelope = {.attack = 0.004f, .decay = 0.7f, .sustain = 0.2f, .release = 0.25f}},
        {.waveform = Waveform::Sine, .startPitch = 2.0f,
         .envelope = {.attack = 0.004f, .decay = 0.3f, .sustain = 0.0f, .release = 0.2f}, .gain = 0.2f},
    }};
    return instrument;
}

// A modulator at 3.5 times the pitch is no whole multiple, so its side tones fall outside the
// harmonics and ring like metal. The tone two octaves up fades first.
const Instrument& MusicBox() {
    static const Instrument instrument{{
        {.waveform = Waveform::Sine, .fmRatio = 3.5f, .fmIndex = 0.25f, .fmDecay = 0.15f,
         .envelope = {.attack = 0.002f, .decay = 0.45f, .sustain = 0.0f, .release = 0.3f}, .hold = 0.6f},
        {.waveform = Waveform::Sine, .startPitch = 4.0f,
         .envelope = {.attack = 0.002f, .decay = 0.12f, .sustain = 0.0f, .release = 0.1f}, .gain = 0.15f, .hold = 0.3f},
    }};
    return instrument;
}

// Sustain 0 lets the note fade even while held, and the cutoff falls with it from 4000 to 900 Hz,
// so it dulls like a string.
const Instrument& Pluck() {
    static const Instrument instrument{{
        {.waveform = Waveform::Triangle,
         .envelope = {.attack = 0.003f, .decay = 0.22f, .sustain = 0.0f, .release = 0.15f},
         .filter = FilterKind::LowPass, .cutoffStart = 4000.0f, .cutoffEnd = 900.0f, .hold = 0.5f},
    }};
    return instrument;
}

// A sine at the same pitch strengthens the fundamental under the filtered square.
const Instrument& ReedLead() {
    static const Instrument instrument{{
        {.waveform = Waveform::Square, .vibratoRate = 5.5f, .vibratoDepth = 0.004f,
         .envelope = {.attack = 0.012f, .decay = 0.25f, .sustain = 0.65f, .release = 0.08f},
         .filter = FilterKind::LowPass, .cutoffStart = 2600.0f, .resonance = 0.8f, .gain = 0.55f},
        {.waveform = Waveform::Sine,
         .envelope = {.attack = 0.012f, .decay = 0.3f, .sustain = 0.7f, .release = 0.08f}, .gain = 0.5f},
    }};
    return instrument;
}

// The second saw is 0.6 percent sharp: 442.6 Hz against 440, which beats roughly 2.6 times a
// second and thickens the tone.
const Instrument& SawLead() {
    static const Instrument instrument{{
        {.waveform = Waveform::Saw, .vibratoRate = 5.0f, .vibratoDepth = 0.005f,
         .envelope = {.attack = 0.02f, .decay = 0.4f, .sustain = 0.7f, .release = 0.12f},
         .filter = FilterKind::LowPass, .cutoffStart = 2200.0f, .resonance = 1.2f, .gain = 0.5f},
        {.waveform = Waveform::Saw, .startPitch = 1.006f,
         .envelope = {.attack = 0.02f, .decay = 0.4f, .sustain = 0.7f, .release = 0.12f},
         .filter = FilterKind::LowPass, .cutoffStart = 1800.0f, .gain = 0.4f, .seed = 2},
    }};
    return instrument;
}

// Notes shorter than the 0.35 s attack are released before they reach full level. The slightly
// flat second saw has its own vibrato rate, so the pair drifts like several players.
const Instrument& Strings() {
    static const Instrument instrument{{
        {.waveform = Waveform::Saw, .vibratoRate = 4.8f, .vibratoDepth = 0.003f,
         .envelope = {.attack = 0.35f, .decay = 1.0f, .sustain = 0.85f, .release = 0.6f},
         .filter = FilterKind::LowPass, .cutoffStart = 1500.0f, .gain = 0.5f},
        {.waveform = Waveform::Saw, .startPitch = 0.995f, .vibratoRate = 5.3f, .vibratoDepth = 0.003f,
         .envelope = {.attack = 0.35f, .decay = 1.0f, .sustain = 0.85f, .release = 0.6f},
         .filter = FilterKind::LowPass, .cutoffStart = 1300.0f, .gain = 0.5f, .seed = 2},
    }};
    return instrument;
}

// The closing filter dulls the saw after its first moment; the sine keeps the low end steady.
const Instrument& Bass() {
    static const Instrument instrument{{
        {.waveform = Waveform::Saw,
         .envelope = {.attack = 0.004f, .decay = 0.18f, .sustain = 0.45f, .release = 0.05f},
         .filter = FilterKind::LowPass, .cutoffStart = 1400.0f, .cutoffEnd = 350.0f, .resonance = 1.0f, .gain = 0.7f},
        {.waveform = Waveform::Sine,
         .envelope = {.attack = 0.004f, .decay = 0.3f, .sustain = 0.7f, .release = 0.05f}, .gain = 0.6f},
    }};
    return instrument;
}

// The triangle falls to a fifth of its level, so its overtones mostly colour the start.
const Instrument& SoftBass() {
    static const Instrument instrument{{
        {.waveform = Waveform::Sine,
         .envelope = {.attack = 0.02f, .decay = 0.8f, .sustain = 0.6f, .release = 0.3f}},
        {.waveform = Waveform::Triangle,
         .envelope = {.attack = 0.02f, .decay = 0.4f, .sustain = 0.2f, .release = 0.3f}, .gain = 0.25f},
    }};
    return instrument;
}

// The drop from 150 to 45 Hz in 0.09 s is heard as a thump; the noise adds a click of a few
// milliseconds.
const Instrument& Kick() {
    static const Instrument instrument{{
        {.waveform = Waveform::Sine, .startPitch = 150.0f, .endPitch = 45.0f, .sweepSeconds = 0.09f,
         .envelope = {.attack = 0.001f, .decay = 0.16f, .sustain = 0.0f, .release = 0.05f}, .hold = 0.25f},
        {.waveform = Waveform::Noise,
         .envelope = {.attack = 0.0005f, .decay = 0.006f, .sustain = 0.0f, .release = 0.005f},
         .filter = FilterKind::LowPass, .cutoffStart = 3000.0f, .gain = 0.3f, .hold = 0.01f, .seed = 7},
    }, true};
    return instrument;
}

// Noise around 2200 Hz makes the rattle, the short sine the drum's body.
const Instrument& Snare() {
    static const Instrument instrument{{
        {.waveform = Waveform::Noise,
         .envelope = {.attack = 0.001f, .decay = 0.09f, .sustain = 0.0f, .release = 0.05f},
         .filter = FilterKind::BandPass, .cutoffStart = 2200.0f, .resonance = 0.7f, .gain = 0.9f, .hold = 0.15f, .seed = 11},
        {.waveform = Waveform::Sine, .startPitch = 200.0f, .endPitch = 160.0f,
         .envelope = {.attack = 0.001f, .decay = 0.05f, .sustain = 0.0f, .release = 0.03f}, .gain = 0.5f, .hold = 0.08f},
    }, true};
    return instrument;
}

const Instrument& HiHat() {
    static const Instrument instrument{{
        {.waveform = Waveform::Noise,
         .envelope = {.attack = 0.0005f, .decay = 0.025f, .sustain = 0.0f, .release = 0.02f},
         .filter = FilterKind::HighPass, .cutoffStart = 7000.0f, .resonance = 0.8f, .hold = 0.05f, .seed = 13},
    }, true};
    return instrument;
}

// Falls more slowly than the kick, 120 to 75 Hz in 0.25 s, so the slide itself is heard.
const Instrument& Tom() {
    static const Instrument instrument{{
        {.waveform = Waveform::Sine, .startPitch = 120.0f, .endPitch = 75.0f, .sweepSeconds = 0.25f,
         .envelope = {.attack = 0.002f, .decay = 0.3f, .sustain = 0.0f, .release = 0.1f}, .hold = 0.5f},
        {.waveform = Waveform::Noise,
         .envelope = {.attack = 0.001f, .decay = 0.03f, .sustain = 0.0f, .release = 0.02f},
         .filter = FilterKind::LowPass, .cutoffStart = 1200.0f, .gain = 0.3f, .hold = 0.05f, .seed = 17},
    }, true};
    return instrument;
}

// Not fixed in pitch, so the track's rhythmPitch counts. Sustain 1 leaves the envelope nothing to
// decay: the beep stays level until its release.
const Instrument& MonitorBeep() {
    static const Instrument instrument{{
        {.waveform = Waveform::Sine,
         .envelope = {.attack = 0.003f, .decay = 1.0f, .sustain = 1.0f, .release = 0.02f}, .hold = 0.09f},
    }};
    return instrument;
}

} // namespace Baker::Sound::InstrumentKit
