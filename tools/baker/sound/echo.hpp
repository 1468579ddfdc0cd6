#pragma once

// The room the music plays in: a soft echo that bounces between left and right. For a looping
// piece the echo of the last bars sounds over the first ones, as it would when the loop plays
// round, so the join is seamless.
namespace Baker::Sound {

class Signal;

struct EchoSettings {
    /// Seconds between repeats (a dotted eighth sits well in most tempos).
    double delay = 0.3;
    /// Share of each repeat fed into the next one.
    float feedback = 0.35f;
    /// Share of the echo added to the dry sound; 0 switches the echo off.
    float mix = 0.0f;
};

/// Adds the echo. With wrapAround the signal is treated as a circle (a loop).
void ApplyEcho(Signal& signal, const EchoSettings& settings, bool wrapAround);

} // namespace Baker::Sound
