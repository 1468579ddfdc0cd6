/*
 * Reads a WAV file into memory and splits it into its format header and sample bytes. ReadWaveFile
 * checks the size and loads the bytes, ParseWaveFile checks the RIFF and WAVE tags, FindChunks
 * locates the two needed chunks, and ParseFormat decodes the header. Sizes found in the file are
 * compared with the bytes that are left before they are used, because the small readers check no
 * bounds themselves. The first failure sets error and ends the parse with no result.
 */
#include "engine/sound/wave_file.hpp"

#include <fstream>
#include <string_view>

namespace Karst::DirectX::Sound {
namespace {

constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::size_t kRiffHeaderSize = 12;
constexpr std::size_t kFormatSize = 16;
constexpr std::size_t kExtraSizeField = 2;
// Music of several minutes fits with room to spare; anything larger is not one of ours.
constexpr std::uintmax_t kLargestWaveFile = 512u * 1024u * 1024u;

// Little-endian: the bytes 44 AC give 0xAC44, which is 44100. The caller must make sure that at +
// 1 is inside bytes.
std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at) {
    // The upper half is widened before the shift; as a 16-bit value it would be promoted to int,
    // and a set top bit would not fit there.
    return static_cast<std::uint32_t>(ReadU16(bytes, at)) | (static_cast<std::uint32_t>(ReadU16(bytes, at + 2)) << 16);
}

bool HasTag(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view tag) {
    for (std::size_t i = 0; i < tag.size(); ++i) {
        if (bytes[at + i] != static_cast<std::uint8_t>(tag[i])) {
            return false;
        }
    }
    return true;
}

std::optional<WaveFormat> ParseFormat(std::span<const std::uint8_t> body, std::string& error) {
    if (body.size() < kFormatSize) {
        error = "its \"fmt \" chunk is shorter than 16 bytes";
        return std::nullopt;
    }
    WaveFormat format;
    format.formatTag = ReadU16(body, 0);
    format.channels = ReadU16(body, 2);
    format.samplesPerSecond = ReadU32(body, 4);
    format.averageBytesPerSecond = ReadU32(body, 8);
    format.blockAlign = ReadU16(body, 12);
    format.bitsPerSample = ReadU16(body, 14);
    // PCM headers have no extra bytes, even when a writer adds a size field of 0.
    if (format.formatTag == kWaveFormatPcm || body.size() < kFormatSize + kExtraSizeField) {
        return format;
    }
    const std::size_t extraSize = ReadU16(body, kFormatSize);
    const std::size_t extraStart = kFormatSize + kExtraSizeField;
    // The size field was found to be inside body just above, so the subtraction cannot wrap below
    // zero.
    if (extraSize > body.size() - extraStart) {
        error = "its format announces more extra bytes than its \"fmt \" chunk holds";
        return std::nullopt;
    }
    const auto extra = body.subspan(extraStart, extraSize);
    format.extra.assign(extra.begin(), extra.end());
    return format;
}

// Views into the caller's bytes, valid only as long as those are; an empty optional means the
// chunk has not been found, while a chunk of size 0 is found with an empty span.
struct FoundChunks {
    std::optional<std::span<const std::uint8_t>> format;
    std::optional<std::span<const std::uint8_t>> data;
};

/// Walks the chunks inside the RIFF data until both are found; a chunk that claims more bytes
/// than are left is refused. Chunks of odd size are followed by one pad byte.
bool FindChunks(std::span<const std::uint8_t> riffData, FoundChunks& found, std::string& error) {
    std::size_t at = 0;
    // at never exceeds riffData.size() here, since the loop breaks when it would, so the unsigned
    // subtraction holds. Fewer than 8 bytes left cannot be a chunk header and end the walk.
    while ((!found.format || !found.data) && riffData.size() - at >= kChunkHeaderSize) {
        const std::string_view id(reinterpret_cast<const char*>(riffData.data() + at), 4);
        const std::size_t size = ReadU32(riffData, at + 4);
        const std::size_t bodyStart = at + kChunkHeaderSize;
        if (size > riffData.size() - bodyStart) {
            error = "its \"" + std::string(id) + "\" chunk runs past the end of the file";
            return false;
        }
        const auto body = riffData.subspan(bodyStart, size);
        // The first chunk of each kind counts; repeats and chunks with other ids are stepped over.
        if (id == "fmt " && !found.format) {
            found.format = body;
        } else if (id == "data" && !found.data) {
            found.data = body;
        }
        // The pad byte of the last chunk may be missing; the loop then simply ends.
        at = bodyStart + size + (size % 2);
        // A 3-byte chunk at the very end without its pad byte shows this: with 11 bytes in all, at
        // becomes 8 + 3 + 1 = 12.
        if (at > riffData.size()) {
            break;
        }
    }
    if (!found.format) {
        error = "it has no \"fmt \" chunk";
        return false;
    }
    if (!found.data) {
        error = "it has no \"data\" chunk";
        return false;
    }
    return true;
}

} // namespace

std::optional<WaveFile> ParseWaveFile(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < kRiffHeaderSize || !HasTag(bytes, 0, "RIFF")) {
        error = "it is not a RIFF file";
        return std::nullopt;
    }
    const std::size_t riffSize = ReadU32(bytes, 4);
    // The RIFF size leaves out the 8 bytes of tag and size before it. A 144-byte file may thus
    // announce up to 136; if it announces less, the bytes after the RIFF data are ignored.
    if (riffSize > bytes.size() - kChunkHeaderSize) {
        error = "its RIFF data runs past the end of the file";
        return std::nullopt;
    }
    // The size test also protects the riffSize - 4 below, which would wrap for a smaller value.
    if (riffSize < 4 || !HasTag(bytes, kChunkHeaderSize, "WAVE")) {
        error = "it is not a WAVE file";
        return std::nullopt;
    }
    FoundChunks found;
    if (!FindChunks(bytes.subspan(kRiffHeaderSize, riffSize - 4), found, error)) {
        return std::nullopt;
    }
    std::optional<WaveFormat> format = ParseFormat(*found.format, error);
    if (!format) {
        return std::nullopt;
    }
    WaveFile wave;
    wave.format = std::move(*format);
    // Copies the samples, so the result does not depend on bytes staying alive.
    wave.data.assign(found.data->begin(), found.data->end());
    return wave;
}

std::optional<WaveFile> ReadWaveFile(const std::filesystem::path& path, std::string& error) {
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    if (sizeError) {
        error = "the file cannot be read";
        return std::nullopt;
    }
    // Checked before the buffer is allocated, so an enormous file costs no memory.
    if (size > kLargestWaveFile) {
        error = "the file is too large for a sound";
        return std::nullopt;
    }
    std::ifstream stream(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A read that comes up short sets the stream's fail state, so a file that shrank after its
    // size was taken is refused.
    if (!stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "the file cannot be read";
        return std::nullopt;
    }
    return ParseWaveFile(bytes, error);
}

} // namespace Karst::DirectX::Sound
