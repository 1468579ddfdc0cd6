// The music around the play: the title, the prologue, the ending and the game-over lament.
#include "tools/baker/sound/instrument_kit.hpp"
#include "tools/baker/sound/music_pieces.hpp"
#include "tools/baker/sound/score_writing.hpp"

#include <string>

namespace Baker::Sound {
namespace {

using namespace Score;
namespace Kit = InstrumentKit;

// Three quarters of a beat, or three sixteenths: 92 beats a minute give 0.489 s.
double DottedEighth(double beatsPerMinute) { return 60.0 / beatsPerMinute * 0.75; }

} // namespace

// Builds a loop of 16 bars played once through, 64 beats or about 41.7 s. The tune, held, broken
// and roots each cover those 16 bars, so they come round together. The last bar rests on a C
// chord, which pulls back to the F of the first.
MusicPiece TitleAndMenuMusic() {
    // F major, a music box over a harp: the patient asleep among the beds and drips.
    const std::string melody =
        "a5:6 g5:2 f5:4 c5 | d5:6 e5:2 f5:8 | d5:4 f5 bb5:6 a5:2 | g5:12 r:4 |"
        "a5:4 c6 a5 f5 | e5:6 f5:2 g5:4 e5 | f5:4 d5 bb4 d5 | c5:12 r:4 |"
        "f5:6 e5:2 d5:4 a5 | c6:6 b5:2 a5:8 | bb5:4 a5 g5 f5 | a5:8 f5 |"
        "g5:6 a5:2 bb5:4 d6 | c6:6 bb5:2 g5:8 | a5:4 f5 c5 f5 | e5:8 g5:4 r |";
    const std::string held = "c4+f4+a4 | d4+f4+a4 | d4+f4+bb4 | c4+e4+g4 | c4+f4+a4 | c4+e4+a4 | d4+f4+bb4 | c4+e4+g4 |"
                             "d4+f4+a4 | c4+e4+a4 | d4+f4+bb4 | c4+f4+a4 | d4+g4+bb4 | c4+e4+g4 | c4+f4+a4 | c4+e4+g4";
    // Each group starts on the bar's bass note an octave above roots (f3 over f2, d3 over d2), so
    // a changed harmony must be changed in held, broken and roots alike.
    const std::string broken = "f3 c4 f4 a4 | d3 a3 d4 f4 | bb2 f3 bb3 d4 | c3 g3 c4 e4 | f3 c4 f4 a4 | a2 e3 a3 c4 |"
                               "bb2 f3 bb3 d4 | c3 g3 c4 e4 | d3 a3 d4 f4 | a2 e3 a3 c4 | bb2 f3 bb3 d4 | f3 c4 f4 a4 |"
                               "g2 d3 g3 bb3 | c3 g3 c4 e4 | f3 c4 f4 a4 | c3 g3 c4 e4";
    const std::string roots = "f2 d2 bb1 c2 f2 a1 bb1 c2 d2 a1 bb1 f2 g1 c2 f2 c2";
    MusicPiece piece;
    piece.beatsPerMinute = 92.0;
    piece.loops = true;
    // The tempo is read back from the piece and must already be set, here and in the pieces below.
    piece.echo = {DottedEighth(piece.beatsPerMinute), 0.4f, 0.25f};
    piece.tracks = {
        {.instrument = &Kit::MusicBox(), .notes = melody, .gain = 0.75f, .pan = 0.1f},
        {.instrument = &Kit::Pluck(), .notes = BrokenChords(broken, 2, 16), .gain = 0.4f, .pan = -0.3f},
        {.instrument = &Kit::Strings(), .notes = HeldChords(held, 16), .gain = 0.16f, .pan = 0.2f, .gate = 0.85f},
        {.instrument = &Kit::SoftBass(), .notes = BassLine(roots, "L", 16), .gain = 0.45f, .gate = 0.85f},
    };
    return piece;
}

// Plays 12 bars, 48 beats or 36 s at 80 beats a minute, and sets a 4 second tail in place of a
// loop. The tune rests in the last bar while strings and bass still sound, so the harmony closes
// the piece.
MusicPiece IntroMusic() {
    const std::string melody = "e5:8 a5 | c6:8 a5:4 f5 | g5:8 e5:4 c5 | d5:12 r:4 |"
                               "e5:4 a5 b5 c6 | a5:8 f5 | d5:4 f5 a5 d6 | b5:12 g#5:4 |"
                               "a5:8 c6 | b5:8 d6 | c6:16 | r:16";
    const std::string held = "c4+e4+a4 | c4+f4+a4 | c4+e4+g4 | b3+d4+g4 | c4+e4+a4 | c4+f4+a4 | d4+f4+a4 | b3+e4+g#4 |"
                             "c4+f4+a4 | b3+d4+g4 | c4+e4+g4 | c4+e4+g4";
    // Seven chords for bars 5 to 11 only; they follow the same bars of held.
    const std::string broken = "a3 e4 a4 c5 | f3 c4 f4 a4 | d3 a3 d4 f4 | e3 b3 e4 g#4 | f3 c4 f4 a4 | g3 d4 g4 b4 | c4 g4 c5 e5";
    MusicPiece piece;
    piece.beatsPerMinute = 80.0;
    piece.echo = {DottedEighth(piece.beatsPerMinute), 0.4f, 0.22f};
    piece.tailSeconds = 4.0;
    // All tracks come to 192 sixteenths. The plucked line is 64 of rest, 7 chords of 16 and a last
    // rest of 16: 64 + 112 + 16 = 192. Changing the number of chords means changing a rest too.
    piece.tracks = {
        {.instrument = &Kit::Keys(), .notes = melody, .gain = 0.8f},
        {.instrument = &Kit::Strings(), .notes = HeldChords(held, 16), .gain = 0.22f, .pan = -0.2f, .gate = 0.95f},
        {.instrument = &Kit::Pluck(), .notes = "r:64 " + BrokenChords(broken, 2, 16) + " r:16", .gain = 0.35f, .pan = 0.35f},
        {.instrument = &Kit::SoftBass(), .notes = BassLine("a1 f1 c2 g1 a1 f1 d2 e2 f1 g1 c2 c2", "L", 16), .gain = 0.45f},
    };
    return piece;
}

// Plays 16 bars, 64 beats or about 50.5 s, then a 4 second tail. The tune is kept in two halves of
// 8 bars so that a second instrument can take up the latter half alone.
MusicPiece EndingMusic() {
    // G major, slow: waking up, the patient well again.
    const std::string firstHalf = "b4:4 d5 g5:6 f#5:2 | e5:8 b4 | c5:4 e5 g5 e5 | f#5:12 r:4 |"
                                  "g5:4 a5 b5:6 a5:2 | f#5:8 d5 | e5:4 g5 c6 b5 | a5:12 r:4 |";
    const std::string secondHalf =
        "b5:6 a5:2 g5:4 e5 | g5:6 f#5:2 e5:8 | d5:4 g5 b5 d6 | c6:8 a5 |"
        "e5:4 g5 c6:6 b5:2 | a5:4 f#5 d5 a5 | g5:16 | r:16";
    // Joins cleanly because firstHalf ends with a bar line and secondHalf opens with its own
    // length, b5:6.
    const std::string melody = firstHalf + secondHalf;
    const std::string held = "b3+d4+g4 | b3+e4+g4 | c4+e4+g4 | a3+d4+f#4 | b3+d4+g4 | b3+d4+f#4 | c4+e4+g4 | a3+d4+f#4 |"
                             "b3+e4+g4 | c4+e4+g4 | b3+d4+g4 | a3+d4+f#4 | c4+e4+g4 | a3+d4+f#4 | b3+d4+g4 | b3+d4+g4";
    // Seven chords for bars 9 to 15, matching held from its ninth entry on.
    const std::string broken = "e3 b3 e4 g4 | c3 g3 c4 e4 | g3 d4 g4 b4 | d3 a3 d4 f#4 | c3 g3 c4 e4 | d3 a3 d4 f#4 | g3 d4 g4 b4";
    MusicPiece piece;
    piece.beatsPerMinute = 76.0;
    piece.echo = {DottedEighth(piece.beatsPerMinute), 0.4f, 0.22f};
    piece.tailSeconds = 4.0;
    // The rest of 128 is the length of firstHalf, so music box and plucked line enter with the
    // second half; a longer first half needs a longer rest in both. The plucked line then has 7 *
    // 16 = 112 and a rest of 16, which brings it to 256 like the tune.
    piece.tracks = {
        {.instrument = &Kit::Keys(), .notes = melody, .gain = 0.8f},
        {.instrument = &Kit::MusicBox(), .notes = "r:128 " + secondHalf, .gain = 0.2f, .pan = 0.4f},
        {.instrument = &Kit::Strings(), .notes = HeldChords(held, 16), .gain = 0.22f, .pan = -0.2f, .gate = 0.95f},
        {.instrument = &Kit::Pluck(), .notes = "r:128 " + BrokenChords(broken, 2, 16) + " r:16", .gain = 0.35f, .pan = 0.35f},
        {.instrument = &Kit::SoftBass(), .notes = BassLine("g1 e2 c2 d2 g1 b1 c2 d2 e2 c2 g1 d2 c2 d2 g1 g1", "L", 16), .gain = 0.45f},
    };
    return piece;
}

// The shortest of these pieces: 8 bars, 32 beats at one a second, then a 4 second tail. Tune,
// chords and bass each fill all 8 bars. The c# in bars 4 and 7 belongs to the A chord held there,
// so tune and chord must change together.
MusicPiece GameOverMusic() {
    const std::string melody = "a4:4 d5 f5 e5 | d5:8 f4 | g4:4 bb4 d5 c5 | c#5:12 r:4 |"
                               "f5:4 e5 d5 a4 | bb4:8 g4 | a4:4 c#5 e5 c#5 | d5:16";
    const std::string held = "d4+f4+a4 | d4+f4+bb4 | d4+g4+bb4 | c#4+e4+a4 | d4+f4+a4 | d4+g4+bb4 | c#4+e4+a4 | d4+f4+a4";
    MusicPiece piece;
    piece.beatsPerMinute = 60.0;
    piece.echo = {DottedEighth(piece.beatsPerMinute), 0.35f, 0.2f};
    piece.tailSeconds = 4.0;
    piece.tracks = {
        {.instrument = &Kit::Keys(), .notes = melody, .gain = 0.8f},
        {.instrument = &Kit::Strings(), .notes = HeldChords(held, 16), .gain = 0.25f, .gate = 0.95f},
        {.instrument = &Kit::SoftBass(), .notes = BassLine("d2 bb1 g1 a1 d2 g1 a1 d2", "L", 16), .gain = 0.45f},
    };
    return piece;
}

} // namespace Baker::Sound
