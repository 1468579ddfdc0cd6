#pragma once

// The band that plays the game's music: soft keyboard and bell voices for the dream, plucked
// and bowed voices, bass, and a small drum kit with the beep of a heart monitor.
namespace Baker::Sound {

struct Instrument;

namespace InstrumentKit {

/// An electric-piano-like keyboard (frequency modulation), warm and round.
const Instrument& Keys();
/// A music box: bright, short, bell-like.
const Instrument& MusicBox();
/// A plucked harp-like voice for broken chords.
const Instrument& Pluck();
/// A reedy square-wave lead with a little vibrato: the stage's tune.
const Instrument& ReedLead();
/// A darker saw lead for the boss.
const Instrument& SawLead();
/// Slow strings for held chords.
const Instrument& Strings();
/// A bass with a plucked edge.
const Instrument& Bass();
/// A round sine bass for the quiet pieces.
const Instrument& SoftBass();
/// Drums: pitch is ignored.
const Instrument& Kick();
const Instrument& Snare();
const Instrument& HiHat();
const Instrument& Tom();
/// The beep of a heart monitor, pitched by its track.
const Instrument& MonitorBeep();

} // namespace InstrumentKit
} // namespace Baker::Sound
