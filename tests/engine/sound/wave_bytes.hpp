#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds WAV files byte by byte, sound or deliberately damaged, for the sound tests.
namespace WaveBytes {

inline std::string U16(std::uint32_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

inline std::string U32(std::uint32_t value) { return U16(value & 0xFFFF) + U16(value >> 16); }

/// A chunk with the size of its body and, for an odd size, the pad byte.
inline std::string Chunk(const std::string& id, const std::string& body) {
    std::string chunk = id + U32(static_cast<std::uint32_t>(body.size())) + body;
    if (body.size() % 2 != 0) {
        chunk += '\0';
    }
    return chunk;
}

/// A chunk whose size field says claimedSize whatever the body holds.
inline std::string ChunkClaiming(const std::string& id, std::uint32_t claimedSize, const std::string& body) {
    return id + U32(claimedSize) + body;
}

/// The RIFF header with the right size around the given chunks.
inline std::string Riff(const std::string& form, const std::string& chunks) {
    return "RIFF" + U32(static_cast<std::uint32_t>(form.size() + chunks.size())) + form + chunks;
}

/// The 16 bytes of a format header.
inline std::string FormatBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    const auto blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    return U16(tag) + U16(channels) + U32(rate) + U32(rate * blockAlign) + U16(blockAlign) + U16(bits);
}

/// Sample bytes counting up from 0, so a test can see that every byte arrived in order.
inline std::string Samples(std::size_t count) {
    std::string samples(count, '\0');
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<char>(i * 7 + 1);
    }
    return samples;
}

/// A sound PCM file of frames sample frames.
inline std::string PcmWave(std::uint16_t channels, std::uint16_t bits, std::uint32_t rate, std::size_t frames) {
    return Riff("WAVE", Chunk("fmt ", FormatBody(1, channels, rate, bits)) +
                            Chunk("data", Samples(frames * channels * bits / 8)));
}

/// A mono 8-bit file at 8000 Hz lasting about this many seconds.
inline std::string ShortWave(double seconds) {
    constexpr std::uint32_t kRate = 8000;
    return PcmWave(1, 8, kRate, static_cast<std::size_t>(seconds * kRate));
}

inline std::vector<std::uint8_t> AsBytes(const std::string& text) { return {text.begin(), text.end()}; }

} // namespace WaveBytes
