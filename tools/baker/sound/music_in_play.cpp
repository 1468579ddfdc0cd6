// The music heard while playing: the two stages and the clear fanfare.
#include "tools/baker/sound/instrument_kit.hpp"
#include "tools/baker/sound/music_pieces.hpp"
#include "tools/baker/sound/score_writing.hpp"

#include <string>

namespace Baker::Sound {
namespace {

using namespace Score;
namespace Kit = InstrumentKit;

/// A dotted eighth: the echo then falls between the beats instead of on them.
double DottedEighth(double beatsPerMinute) { return 60.0 / beatsPerMinute * 0.75; }

/// A heart monitor's beep; faster for the boss, as the patient's pulse races.
constexpr double kMonitorPitch = 987.77;

} // namespace

// Writes the stage theme as note strings and hands them to the tracks. Lengths are in sixteenths
// and carry on until the next number: d5:2 f5 a5:4 g5:2 f5 e5 d5 is 2+2+4+2+2+2+2 = 16, one bar.
// The 16 bars are played twice, so the loop is 512 sixteenths or 128 beats, about 54.9 s.
MusicPiece StageMusic() {
    // D minor with the major chords around it: a cheerful tune with a nervous edge.
    const std::string melody =
        "d5:2 f5 a5:4 g5:2 f5 e5 d5 | d5:2 f5 bb5:4 a5:2 g5 f5:4 | c5:2 f5 a5:4 c6 a5:2 f5 | e5:6 d5:2 c5:4 r:4 |"
        "a5:2 a5 f5 d5 a5:4 g5:2 f5 | bb5:2 a5 g5 f5 d5:4 f5 | c6:4 a5:2 f5 g5:4 a5 | g5:4 e5 c5 r |"
        "bb4:4 d5 g5:6 f5:2 | f5:4 e5:2 d5 a4:8 | bb4:2 d5 f5 bb5 a5:4 g5 | a5:4 c#6 e6 r |"
        "g5:2 f5 e5 d5 bb4:4 d5 | a5:6 f5:2 d5:8 | f5:2 g5 a5 bb5 c6:4 d6 | c#6:4 a5 e5 r |";
    // One chord a bar, as in highChords and roots: a bar added to the melody needs an entry in all
    // three.
    const std::string chords = "d4 f4 a4 d5 | d4 f4 bb4 d5 | c4 f4 a4 c5 | c4 e4 g4 c5 |"
                               "d4 f4 a4 d5 | d4 f4 bb4 d5 | c4 f4 a4 c5 | c4 e4 g4 c5 |"
                               "d4 g4 bb4 d5 | d4 f4 a4 d5 | d4 f4 bb4 d5 | c#4 e4 a4 c#5 |"
                               "d4 g4 bb4 d5 | d4 f4 a4 d5 | d4 f4 bb4 d5 | c#4 e4 a4 c#5";
    // The same harmony as chords, bar for bar, but higher and starting from the top note, so it
    // dips where the lower line climbs.
    const std::string highChords = "a5 f5 d5 f5 | bb5 f5 d5 f5 | a5 f5 c5 f5 | g5 e5 c5 e5 |"
                                   "a5 f5 d5 f5 | bb5 f5 d5 f5 | a5 f5 c5 f5 | g5 e5 c5 e5 |"
                                   "bb5 g5 d5 g5 | a5 f5 d5 f5 | bb5 f5 d5 f5 | a5 e5 c#5 e5 |"
                                   "bb5 g5 d5 g5 | a5 f5 d5 f5 | bb5 f5 d5 f5 | a5 e5 c#5 e5";
    const std::string roots = "d2 bb1 f2 c2 d2 bb1 f2 c2 g1 d2 bb1 a1 g1 d2 bb1 a1";
    constexpr double tempo = 140.0;
    MusicPiece piece;
    piece.beatsPerMinute = tempo;
    piece.loops = true;
    // Delay, feedback and mix: 60 / 140 * 0.75 gives 0.321 s.
    piece.echo = {DottedEighth(tempo), 0.3f, 0.16f};
    // Every track must add up to 512 sixteenths, or it falls out of step when the loop restarts.
    // The music box rests for 256 and then plays its 16 bars, so it joins in the second pass. Drum
    // patterns of 16 steps repeat 32 times; the monitor's 32 steps repeat 16 times, one beep every
    // two bars.
    piece.tracks = {
        {.instrument = &Kit::ReedLead(), .notes = Repeat(melody, 2), .gain = 0.8f},
        {.instrument = &Kit::Pluck(), .notes = Repeat(BrokenChords(chords, 2, 16), 2), .gain = 0.4f, .pan = -0.35f},
        {.instrument = &Kit::MusicBox(), .notes = "r:256 " + BrokenChords(highChords, 4, 16), .gain = 0.3f, .pan = 0.4f},
        {.instrument = &Kit::Bass(), .notes = Repeat(BassLine(roots, "LHLHLHLH", 2), 2), .gain = 0.55f, .gate = 0.7f},
        {.instrument = &Kit::Kick(), .kind = TrackKind::Rhythm, .notes = Repeat("x.......x.......", 32), .gain = 0.8f},
        {.instrument = &Kit::Snare(), .kind = TrackKind::Rhythm, .notes = Repeat("....x.......x..o", 32), .gain = 0.45f, .pan = 0.1f},
        {.instrument = &Kit::HiHat(), .kind = TrackKind::Rhythm, .notes = Repeat("..x...x...x...xo", 32), .gain = 0.3f, .pan = 0.25f},
        {.instrument = &Kit::MonitorBeep(), .kind = TrackKind::Rhythm, .notes = Repeat("x............... ................", 16),
         .gain = 0.12f, .pan = -0.5f, .rhythmPitch = kMonitorPitch},
    };
    return piece;
}

// Laid out like the stage theme, 16 bars played twice, but at 160 beats a minute the 128 beats
// last 48 s. In bars 7 and 15 tune, chord and root all move to db together, so a change to one
// needs the others.
MusicPiece BossStageMusic() {
    // C minor leaning on the flat second: the stage curtain is red and the floor is dark.
    const std::string melody =
        "c5:6 d5:2 eb5:8 | g5:4 f5 eb5 d5 | c5:6 eb5:2 ab5:8 | g5:4 f5:2 eb5 d5:4 b4 |"
        "c5:2 eb5 g5 c6 b5:4 g5 | ab5:4 g5 f5 eb5 | f5:6 eb5:2 db5:8 | d5:4 f5 b5 g5 |"
        "f5:8 ab5:4 c6 | eb6:6 d6:2 c6:8 | ab5:4 c6 eb6 c6 | b5:8 d6:4 b5 |"
        "c6:2 bb5 ab5 g5 f5:4 ab5 | g5:4 eb5 c5:8 | db5:4 f5 ab5 db6 | b5:4 g5 d5 b4 |";
    // Notes joined with + sound together, as HeldChords() needs; BrokenChords() is given separate
    // notes.
    const std::string chords = "c4+eb4+g4 | c4+eb4+g4 | c4+eb4+ab4 | b3+d4+g4 | c4+eb4+g4 | c4+eb4+g4 | db4+f4+ab4 | b3+d4+g4 |"
                               "c4+f4+ab4 | c4+eb4+g4 | c4+eb4+ab4 | b3+d4+g4 | c4+f4+ab4 | c4+eb4+g4 | db4+f4+ab4 | b3+d4+g4";
    const std::string roots = "c2 c2 ab1 g1 c2 c2 db2 g1 f1 c2 ab1 g1 f1 c2 db2 g1";
    constexpr double tempo = 160.0;
    MusicPiece piece;
    piece.beatsPerMinute = tempo;
    piece.loops = true;
    piece.echo = {DottedEighth(tempo), 0.35f, 0.14f};
    // The tracks again come to 512 sixteenths each. The bass takes 16 steps of one sixteenth to a
    // bar, where the stage's takes 8 of two. The toms wait until the last four steps of every
    // fourth bar, so their final fill leads back into the loop. The monitor beeps twice a bar and
    // a little higher: 987.77 * 1.06 is about 1047 Hz.
    piece.tracks = {
        {.instrument = &Kit::SawLead(), .notes = Repeat(melody, 2), .gain = 0.75f},
        {.instrument = &Kit::Strings(), .notes = Repeat(HeldChords(chords, 16), 2), .gain = 0.3f, .pan = -0.3f, .gate = 0.97f},
        {.instrument = &Kit::Bass(), .notes = Repeat(BassLine(roots, "LLHLLLHLLLHLLHLH", 1), 2), .gain = 0.5f, .gate = 0.8f},
        {.instrument = &Kit::Kick(), .kind = TrackKind::Rhythm, .notes = Repeat("x.....x...x.....", 32), .gain = 0.85f},
        {.instrument = &Kit::Snare(), .kind = TrackKind::Rhythm, .notes = Repeat("....x.......x..o", 32), .gain = 0.5f, .pan = 0.1f},
        {.instrument = &Kit::HiHat(), .kind = TrackKind::Rhythm, .notes = Repeat("xoxoxoxoxoxoxoxo", 32), .gain = 0.22f, .pan = 0.3f},
        {.instrument = &Kit::Tom(), .kind = TrackKind::Rhythm,
         .notes = Repeat("................ ................ ................ ............xoxx", 8), .gain = 0.6f, .pan = -0.2f},
        {.instrument = &Kit::MonitorBeep(), .kind = TrackKind::Rhythm, .notes = Repeat("x.......x.......", 32),
         .gain = 0.08f, .pan = 0.5f, .rhythmPitch = kMonitorPitch * 1.06},
    };
    return piece;
}

// A piece with an end: it sets a tail and not loops. The tune fills 16 bars, 64 beats or about
// 30.5 s.
MusicPiece ClearMusic() {
    const std::string melody =
        "c5:2 e5 g5 c6:6 g5:2 e5 | f5:2 a5 c6 f6:6 c6:2 a5 | g5:2 b5 d6 g6:6 f6:2 d6 | e6:8 c6 |"
        "c6:4 b5 a5 e5 | f5:4 a5 c6 f6 | e6:4 d6 c6 b5 | d6:12 r:4 |"
        "c6:2 e6 g6 e6 c6:4 g5 | a5:2 c6 f6 c6 a5:4 f5 | g5:2 b5 d6 g6 f6:4 d6 | e6:4 b5 c6 a5 |"
        "a5:4 c6 f6:8 | g6:4 f6 d6 b5 | c6:16 | r:16";
    // Only 14 bars, like roots; the tracks add the last two themselves.
    const std::string chords = "c4 e4 g4 c5 | c4 f4 a4 c5 | b3 d4 g4 b4 | c4 e4 g4 c5 | c4 e4 a4 c5 | c4 f4 a4 c5 |"
                               "b3 d4 g4 b4 | b3 d4 g4 b4 | c4 e4 g4 c5 | c4 f4 a4 c5 | b3 d4 g4 b4 | c4 e4 a4 c5 |"
                               "c4 f4 a4 c5 | b3 d4 g4 b4";
    const std::string roots = "c2 f2 g2 c2 a1 f2 g2 g2 c2 f2 g2 a1 f2 g2";
    MusicPiece piece;
    piece.beatsPerMinute = 126.0;
    // Reads the tempo back from the piece, so that must be set first; 126 gives 0.357 s.
    piece.echo = {DottedEighth(piece.beatsPerMinute), 0.3f, 0.15f};
    piece.tailSeconds = 3.0;
    // The accompaniment is filled up to the tune's 16 bars by hand. The plucked line has 14 bars,
    // then a closing chord of 16 and a rest of 16. The snare has 13 bars, one with a four-hit fill
    // into that chord, then two silent ones.
    piece.tracks = {
        {.instrument = &Kit::ReedLead(), .notes = melody, .gain = 0.7f},
        {.instrument = &Kit::MusicBox(), .notes = melody, .gain = 0.3f, .pan = 0.3f},
        {.instrument = &Kit::Pluck(), .notes = BrokenChords(chords, 2, 16) + " c4+e4+g4+c5:16 r:16", .gain = 0.4f, .pan = -0.35f},
        {.instrument = &Kit::Bass(), .notes = BassLine(roots, "LHLHLHLH", 2) + " c2:16 r:16", .gain = 0.55f, .gate = 0.7f},
        {.instrument = &Kit::Kick(), .kind = TrackKind::Rhythm, .notes = Repeat("x...x...x...x...", 14) + "x............... ................", .gain = 0.75f},
        {.instrument = &Kit::Snare(), .kind = TrackKind::Rhythm, .notes = Repeat("....x.......x...", 13) + "....x.......xxxx" + Repeat("................", 2), .gain = 0.45f},
        {.instrument = &Kit::HiHat(), .kind = TrackKind::Rhythm, .notes = Repeat("..x...x...x...x.", 14) + Repeat("................", 2), .gain = 0.3f, .pan = 0.25f},
    };
    return piece;
}

} // namespace Baker::Sound
