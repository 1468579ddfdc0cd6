#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// Turns a finished sound into the bytes of a WAV file the game's sound manager plays:
// RIFF "WAVE" with a 16-byte "fmt " chunk and 16-bit PCM samples, the same bytes every time.
namespace Baker::Sound {

class Signal;

/// Sample rates the game's sounds are made at.
inline constexpr int kFullSampleRate = 44100;
inline constexpr int kHalfSampleRate = 22050;

/// The complete file: header, "fmt " chunk, "data" chunk. Samples are rounded to 16 bits and
/// clipped at full scale. A signal at another rate than 44100 or 22050 Hz is written as it
/// is, but the game only makes those two.
std::vector<std::uint8_t> EncodeWave(const Signal& signal);

/// Writes EncodeWave's bytes to path, making its folder if needed; false (with a message on
/// stderr) when the file cannot be written.
bool WriteWaveFile(const std::filesystem::path& path, const Signal& signal);

} // namespace Baker::Sound
