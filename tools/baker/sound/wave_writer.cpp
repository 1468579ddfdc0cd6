/*
 * Encodes a signal as a 16-bit PCM WAV in memory and hands the bytes to the output file writer.
 * EncodeWave works out the data size first, because the header states it ahead of the samples.
 * Header fields and samples then go through one ByteSink, which appends them in file order.
 */
#include "tools/baker/sound/wave_writer.hpp"

#include "tools/baker/core/output_file.hpp"
#include "tools/baker/sound/signal.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace Baker::Sound {
namespace {

constexpr std::uint16_t kPcmFormatTag = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint32_t kFormatChunkSize = 16;
constexpr std::uint32_t kBytesPerSample = kBitsPerSample / 8;
// "WAVE", then the "fmt " chunk's header and body, then the "data" chunk's header.
constexpr std::uint32_t kRiffOverhead = 4 + 8 + kFormatChunkSize + 8;
constexpr float kFullScale = 32767.0f;

// Appends to a vector it does not own, which must outlive it. Numbers go low byte first, as RIFF
// requires, whatever the host's byte order: 44100 as a U32 becomes 44 AC 00 00.
class ByteSink final {
public:
    explicit ByteSink(std::vector<std::uint8_t>& bytes_) : bytes(bytes_) {}

    void Tag(std::string_view tag) { bytes.insert(bytes.end(), tag.begin(), tag.end()); }
    void U16(std::uint16_t value) {
        bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    void U32(std::uint32_t value) {
        U16(static_cast<std::uint16_t>(value & 0xFFFF));
        U16(static_cast<std::uint16_t>(value >> 16));
    }

private:
    std::vector<std::uint8_t>& bytes;
};

// Scaling by 32767 keeps both ends symmetric, so -1 becomes -32767. The step through int16_t keeps
// the sign: that value is stored as 0x8001.
std::uint16_t ToPcm(float sample) {
    const float scaled = std::round(std::clamp(sample, -1.0f, 1.0f) * kFullScale);
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(scaled));
}

void WriteHeader(ByteSink& sink, const Signal& signal, std::uint32_t dataSize) {
    const auto channels = static_cast<std::uint16_t>(signal.Channels());
    const auto rate = static_cast<std::uint32_t>(signal.SampleRate());
    const auto blockAlign = static_cast<std::uint16_t>(channels * kBytesPerSample);
    sink.Tag("RIFF");
    // The RIFF size leaves out its own tag and size field, so it is 36 plus the data size.
    sink.U32(kRiffOverhead + dataSize);
    sink.Tag("WAVE");
    sink.Tag("fmt ");
    sink.U32(kFormatChunkSize);
    sink.U16(kPcmFormatTag);
    sink.U16(channels);
    sink.U32(rate);
    // Bytes per second: 44100 Hz mono gives 44100 × 2 = 88200.
    sink.U32(rate * blockAlign);
    sink.U16(blockAlign);
    sink.U16(kBitsPerSample);
    sink.Tag("data");
    sink.U32(dataSize);
}

} // namespace

std::vector<std::uint8_t> EncodeWave(const Signal& signal) {
    const std::size_t frames = signal.Frames();
    const auto dataSize =
        static_cast<std::uint32_t>(frames * static_cast<std::size_t>(signal.Channels()) * kBytesPerSample);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(8 + kRiffOverhead + dataSize + 1);
    ByteSink sink(bytes);
    WriteHeader(sink, signal, dataSize);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        // Channels are interleaved: each frame holds one sample per channel, in channel order.
        for (int channel = 0; channel < signal.Channels(); ++channel) {
            sink.U16(ToPcm(signal.Channel(channel)[frame]));
        }
    }
    // 16-bit frames always make an even data size, so no pad byte is ever needed.
    return bytes;
}

bool WriteWaveFile(const std::filesystem::path& path, const Signal& signal) {
    const std::vector<std::uint8_t> bytes = EncodeWave(signal);
    return WriteOutputFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace Baker::Sound
