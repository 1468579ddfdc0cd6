/*
 * Turns a written piece into sound: the text of each track is parsed into a pattern of timed
 * notes, then the notes are struck one by one into a shared stereo signal. Times are counted in
 * steps, a quarter of a beat each, and become frames only when a note is placed. The signal starts
 * out long enough for the last note to ring out, then is folded or cut to its final length before
 * the echo is applied. Tracks and patterns are matched by index, so both lists must keep the same
 * order.
 */
#include "tools/baker/sound/music_piece.hpp"

#include "tools/baker/sound/instrument.hpp"
#include "tools/baker/sound/note_pattern.hpp"
#include "tools/baker/sound/signal.hpp"

#include <algorithm>
#include <cmath>

namespace Baker::Sound {
namespace {

constexpr double kSecondsPerMinute = 60.0;
constexpr int kStepsPerBeat = 4;

NotePattern PatternOf(const Track& track) {
    return track.kind == TrackKind::Melody ? ParseMelody(track.notes) : ParseRhythm(track.notes, track.rhythmPitch);
}

int LongestTrackSteps(const std::vector<NotePattern>& patterns) {
    int steps = 0;
    for (const NotePattern& pattern : patterns) {
        steps = std::max(steps, pattern.steps);
    }
    return steps;
}

// Rounds the absolute position instead of adding up rounded steps, so timing errors do not build
// up. At 120 beats per minute and 44100 Hz a step is 5512.5 frames: step 1 lands on 5513, step 2
// on exactly 11025.
std::size_t FrameOfStep(double step, double stepSeconds, int sampleRate) {
    return static_cast<std::size_t>(std::llround(step * stepSeconds * sampleRate));
}

/// Frames the signal must hold so that every note of every track rings out.
std::size_t RingingFrames(const MusicPiece& piece, const std::vector<NotePattern>& patterns, int sampleRate) {
    const double stepSeconds = StepSeconds(piece);
    std::size_t frames = 0;
    for (std::size_t t = 0; t < patterns.size(); ++t) {
        const Track& track = piece.tracks[t];
        for (const NoteEvent& note : patterns[t].notes) {
            // Must match the held time used in PlayTrack, or the signal could be sized too short
            // for what is played.
            const double held = note.length * stepSeconds * track.gate;
            frames = std::max(frames, FrameOfStep(note.step, stepSeconds, sampleRate) +
                                          NoteFrames(*track.instrument, held, sampleRate));
        }
    }
    return frames;
}

void PlayTrack(const Track& track, const NotePattern& pattern, double stepSeconds, Signal& signal) {
    for (const NoteEvent& note : pattern.notes) {
        ToneStrike strike;
        strike.startFrame = FrameOfStep(note.step, stepSeconds, signal.SampleRate());
        strike.pitch = note.pitch;
        strike.noteSeconds = note.length * stepSeconds * track.gate;
        strike.velocity = note.velocity * track.gain;
        strike.pan = track.pan;
        PlayNote(*track.instrument, strike, signal);
    }
}

/// Folds everything past the loop's end back onto its start, as the next round would hear it.
void WrapAround(Signal& signal, std::size_t loopFrames) {
    // With no loop length the remainder below would divide by zero.
    if (loopFrames == 0) {
        return;
    }
    for (int channel = 0; channel < signal.Channels(); ++channel) {
        std::vector<float>& samples = signal.Channel(channel);
        for (std::size_t frame = loopFrames; frame < samples.size(); ++frame) {
            // The remainder lets a tail longer than the loop wrap several times: with a loop of
            // 100 frames, frame 250 is added to frame 50.
            samples[frame % loopFrames] += samples[frame];
        }
    }
    signal.Resize(loopFrames);
}

} // namespace

double StepSeconds(const MusicPiece& piece) {
    // At 120 beats per minute this is 60 / 120 / 4 = 0.125 seconds; tempos below 1 count as 1,
    // which rules out a division by zero.
    return kSecondsPerMinute / std::max(1.0, piece.beatsPerMinute) / kStepsPerBeat;
}

std::vector<std::string> ProblemsOf(const MusicPiece& piece) {
    std::vector<std::string> problems;
    std::vector<NotePattern> patterns;
    for (std::size_t t = 0; t < piece.tracks.size(); ++t) {
        const std::string track = "track " + std::to_string(t + 1) + ": ";
        if (piece.tracks[t].instrument == nullptr) {
            problems.push_back(track + "it has no instrument");
        }
        // Parsed even when the instrument is missing, so the track's length still counts in the
        // comparison below and pattern indexes match track numbers.
        patterns.push_back(PatternOf(piece.tracks[t]));
        for (const std::string& problem : patterns.back().problems) {
            problems.push_back(track + problem);
        }
    }
    const int steps = LongestTrackSteps(patterns);
    for (std::size_t t = 0; t < patterns.size(); ++t) {
        if (patterns[t].steps != steps) {
            problems.push_back("track " + std::to_string(t + 1) + ": it lasts " + std::to_string(patterns[t].steps) +
                               " sixteenths, the longest " + std::to_string(steps));
        }
    }
    // The first test also keeps the remainder from dividing by zero.
    if (piece.stepsPerBar < 1 || steps % piece.stepsPerBar != 0) {
        problems.push_back("the piece is not a whole number of bars");
    }
    return problems;
}

Signal RenderMusicPiece(const MusicPiece& piece, int sampleRate) {
    std::vector<NotePattern> patterns;
    // Tracks are dropped from a copy, leaving the caller's piece alone, and before parsing, so
    // that patterns line up with the tracks that remain.
    MusicPiece playable = piece;
    // A track without an instrument is left out; ProblemsOf has said so.
    std::erase_if(playable.tracks, [](const Track& track) { return track.instrument == nullptr; });
    for (const Track& track : playable.tracks) {
        patterns.push_back(PatternOf(track));
    }
    const double stepSeconds = StepSeconds(playable);
    const std::size_t barsFrames = FrameOfStep(LongestTrackSteps(patterns), stepSeconds, sampleRate);
    const auto tailFrames = static_cast<std::size_t>(playable.tailSeconds * sampleRate);
    const std::size_t length = playable.loops ? barsFrames : barsFrames + tailFrames;
    // The larger of the two lengths, so that notes ringing past the end exist in full before they
    // are folded or cut.
    Signal signal(sampleRate, 2, std::max(length, RingingFrames(playable, patterns, sampleRate)));
    for (std::size_t t = 0; t < playable.tracks.size(); ++t) {
        PlayTrack(playable.tracks[t], patterns[t], stepSeconds, signal);
    }
    if (playable.loops) {
        WrapAround(signal, barsFrames);
    } else {
        signal.Resize(length);
    }
    ApplyEcho(signal, playable.echo, playable.loops);
    return signal;
}

} // namespace Baker::Sound
