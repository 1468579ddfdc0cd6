#pragma once

// Scenes and stages start and stop their music and sounds through these: the game's sound
// manager may be absent (tests run scenes without one), and then nothing is heard.

/// Plays `name` (looping or once; left alone when keepIfPlaying and it already plays).
void PlaySceneSound(const char* name, bool loop, bool keepIfPlaying);
/// Stops `name`.
void StopSceneSound(const char* name);
