#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A WAV file as the sound manager plays it: the format header and the whole sample data,
// read from a RIFF "WAVE" file. Damaged files are refused with a reason, never half read.
namespace Karst::DirectX::Sound {

/// Format tag of uncompressed PCM samples, the only kind the game plays.
inline constexpr std::uint16_t kWaveFormatPcm = 1;

/// The "fmt " chunk: the 16 bytes every WAV file has, and for other formats than PCM the
/// extra bytes that its size field announces.
struct WaveFormat {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSecond = 0;
    std::uint32_t averageBytesPerSecond = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::vector<std::uint8_t> extra;
};

struct WaveFile {
    WaveFormat format;
    /// The bytes of the "data" chunk.
    std::vector<std::uint8_t> data;
};

/// Reads the first "fmt " and "data" chunks of a RIFF "WAVE" file, in either order. Refused,
/// with error set to a short reason: a file that cannot be read, is not RIFF "WAVE", has a
/// chunk that runs past the RIFF data before both chunks are found, a "fmt " chunk shorter than
/// 16 bytes or extra format bytes beyond it, or lacks either chunk.
std::optional<WaveFile> ReadWaveFile(const std::filesystem::path& path, std::string& error);

/// The same for a file already in memory.
std::optional<WaveFile> ParseWaveFile(std::span<const std::uint8_t> bytes, std::string& error);

} // namespace Karst::DirectX::Sound
