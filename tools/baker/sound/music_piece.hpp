#pragma once

#include "tools/baker/sound/echo.hpp"

#include <string>
#include <vector>

// A piece of the game's music as it is written: tempo, tracks of notes for the instruments,
// and whether it loops. Rendering plays every track into one stereo signal; a looping piece
// comes out exactly as long as its bars, with the notes that ring past its end sounding over
// its start, so that played round and round it never clicks.
namespace Baker::Sound {

class Signal;
struct Instrument;

enum class TrackKind {
    /// Notes written as a melody line.
    Melody,
    /// Hits written as a rhythm grid, all at one pitch.
    Rhythm,
};

struct Track {
    /// The voice; not owned (the instruments live for the whole bake).
    const Instrument* instrument = nullptr;
    TrackKind kind = TrackKind::Melody;
    std::string notes;
    float gain = 1.0f;
    /// -1 left to +1 right.
    float pan = 0.0f;
    /// Share of each written length that the note is held (below 1 detaches the notes).
    float gate = 0.9f;
    /// Hz of every hit of a rhythm track.
    double rhythmPitch = 1.0;
};

struct MusicPiece {
    double beatsPerMinute = 120.0;
    /// Sixteenths in a bar (16 for four beats).
    int stepsPerBar = 16;
    bool loops = false;
    std::vector<Track> tracks;
    EchoSettings echo;
    /// Seconds of silence and ringing kept after the last bar of a piece that does not loop.
    double tailSeconds = 3.0;
};

/// Seconds of one sixteenth.
double StepSeconds(const MusicPiece& piece);

/// What is wrong with how the piece is written: unreadable notes, tracks of unequal length,
/// a length that is not whole bars, a track without an instrument. Empty when it is sound.
std::vector<std::string> ProblemsOf(const MusicPiece& piece);

/// Plays the piece into a stereo signal at sampleRate, loudness not yet set.
Signal RenderMusicPiece(const MusicPiece& piece, int sampleRate);

} // namespace Baker::Sound
