/*
 * Pins what ReadWaveFile accepts and the reason it gives for what it refuses. The WaveBytes
 * helpers build each file in memory, it is written to a temporary folder, and the reader returns
 * either a WaveFile or nothing plus an error text. The good cases vary the sample layout, the
 * chunk order and the padding; the damaged ones come from one table, where each row names the part
 * of the message it expects.
 */
#include "engine/sound/wave_file.hpp"

#include "tests/engine/sound/wave_bytes.hpp"
#include "tests/support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Karst::DirectX::Sound::ReadWaveFile;
using Karst::DirectX::Sound::WaveFile;
using namespace WaveBytes;

struct GoodLayout {
    std::uint16_t channels;
    std::uint16_t bits;
    std::uint32_t rate;
};

class WaveFileLayouts : public testing::TestWithParam<GoodLayout> {};

TEST_P(WaveFileLayouts, PcmFileIsReadWithItsFormatAndEverySampleByte) {
    const GoodLayout layout = GetParam();
    // An odd number of frames makes the mono 8-bit data 101 bytes long, so that file also carries
    // a pad byte, which must not turn up in the samples.
    constexpr std::size_t kFrames = 101;
    TempFolder folder;
    const auto path = folder.Write("sound.wav", PcmWave(layout.channels, layout.bits, layout.rate, kFrames));

    std::string error;
    const std::optional<WaveFile> wave = ReadWaveFile(path, error);

    ASSERT_TRUE(wave.has_value()) << error;
    // One frame in bytes: 2 channels of 16 bits give 4, so 44100 Hz needs 176400 bytes per second.
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(layout.channels * layout.bits / 8);
    EXPECT_EQ(wave->format.formatTag, 1);
    EXPECT_EQ(wave->format.channels, layout.channels);
    EXPECT_EQ(wave->format.samplesPerSecond, layout.rate);
    EXPECT_EQ(wave->format.averageBytesPerSecond, layout.rate * blockAlign);
    EXPECT_EQ(wave->format.blockAlign, blockAlign);
    EXPECT_EQ(wave->format.bitsPerSample, layout.bits);
    EXPECT_TRUE(wave->format.extra.empty());
    EXPECT_EQ(wave->data, AsBytes(Samples(kFrames * blockAlign)));
}

INSTANTIATE_TEST_SUITE_P(EightAndSixteenBitMonoAndStereo, WaveFileLayouts,
                         testing::Values(GoodLayout{1, 8, 8000}, GoodLayout{2, 8, 11025}, GoodLayout{1, 16, 22050},
                                         GoodLayout{2, 16, 44100}, GoodLayout{2, 16, 48000}));

std::optional<WaveFile> ReadFromFile(const std::string& bytes, std::string& error) {
    TempFolder folder;
    return ReadWaveFile(folder.Write("sound.wav", bytes), error);
}

const std::string kFormat = Chunk("fmt ", FormatBody(1, 1, 8000, 8));
// Nine bytes are odd on purpose: the chunk takes 8 + 9 + 1 = 18 bytes with its pad byte, while its
// size field says 9.
const std::string kData = Chunk("data", Samples(9));

TEST(WaveFile, OddSizedChunksBeforeTheFormatAreSkippedWithTheirPadByte) {
    // "abc" takes 8 + 3 + 1 = 12 bytes. A reader that forgot the pad byte would look for the next
    // chunk one byte too early.
    const std::string bytes = Riff("WAVE", Chunk("LIST", "abc") + Chunk("junk", "x") + kFormat + kData);
    std::string error;
    const auto wave = ReadFromFile(bytes, error);
    ASSERT_TRUE(wave.has_value()) << error;
    EXPECT_EQ(wave->format.samplesPerSecond, 8000u);
    EXPECT_EQ(wave->data, AsBytes(Samples(9)));
}

TEST(WaveFile, DataChunkMayComeBeforeTheFormat) {
    std::string error;
    const auto wave = ReadFromFile(Riff("WAVE", kData + kFormat), error);
    ASSERT_TRUE(wave.has_value()) << error;
    EXPECT_EQ(wave->format.channels, 1);
    EXPECT_EQ(wave->data, AsBytes(Samples(9)));
}

TEST(WaveFile, OddSampleDataAtTheEndMayLackItsPadByte) {
    const std::string padded = Riff("WAVE", kFormat + kData);
    std::string unpadded = padded.substr(0, padded.size() - 1);
    // The size field at offset 4 counts everything after the first 8 bytes. The file shrinks from
    // 54 to 53 bytes, so the field must say 45; otherwise the file would count as truncated.
    unpadded.replace(4, 4, U32(static_cast<std::uint32_t>(unpadded.size() - 8)));
    std::string error;
    const auto wave = ReadFromFile(unpadded, error);
    ASSERT_TRUE(wave.has_value()) << error;
    EXPECT_EQ(wave->data.size(), 9u);
}

TEST(WaveFile, PcmFormatWithAnEmptyExtraSizeFieldIsRead) {
    std::string error;
    const auto wave = ReadFromFile(Riff("WAVE", Chunk("fmt ", FormatBody(1, 2, 22050, 16) + U16(0)) + kData), error);
    ASSERT_TRUE(wave.has_value()) << error;
    EXPECT_EQ(wave->format.bitsPerSample, 16);
    EXPECT_TRUE(wave->format.extra.empty());
}

// The two bytes after the 16-byte header announce four extra bytes. Only those four belong in
// extra, not the size field itself.
TEST(WaveFile, OtherFormatsKeepTheExtraBytesTheirHeaderAnnounces) {
    const std::string format = Chunk("fmt ", FormatBody(2, 1, 8000, 4) + U16(4) + "\x01\x02\x03\x04");
    std::string error;
    const auto wave = ReadFromFile(Riff("WAVE", format + kData), error);
    ASSERT_TRUE(wave.has_value()) << error;
    EXPECT_EQ(wave->format.formatTag, 2);
    EXPECT_EQ(wave->format.extra, (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

// The LIST chunk claims 5000 bytes but holds 4. The same kind of damage before the format is
// refused, so the reader must not check chunks it no longer needs.
TEST(WaveFile, DamageAfterBothChunksDoesNotMatter) {
    const std::string bytes = Riff("WAVE", kFormat + kData + ChunkClaiming("LIST", 5000, "abcd"));
    std::string error;
    EXPECT_TRUE(ReadFromFile(bytes, error).has_value()) << error;
}

struct DamagedFile {
    std::string what;
    std::string bytes;
    std::string reason;
};

// The rows depend on the order of the checks. Truncated keeps the RIFF size of the whole file, so
// that size fails first; the chunk rows have a right RIFF size, so the fault shows only at the
// chunk. 0xFFFFFFFF plus an 8-byte header would wrap to 7 in 32 bits and must still count as too
// large. In OddChunkWithoutItsPadByte the skipped pad byte is really the "f" of "fmt ", so the
// next size is read as 16777216.
std::vector<DamagedFile> DamagedFiles() {
    const std::string good = Riff("WAVE", kFormat + Chunk("data", Samples(400)));
    return {
        {"ZeroLength", "", "not a RIFF file"},
        {"ShorterThanTheRiffHeader", good.substr(0, 10), "not a RIFF file"},
        {"NotRiff", "RIFX" + good.substr(4), "not a RIFF file"},
        {"TextFile", "name,file,volume\nSE_A,a.wav,1.0\n", "not a RIFF file"},
        {"NotWave", Riff("AVI ", kFormat + kData), "not a WAVE file"},
        {"RiffSizeTooSmallForAForm", "RIFF" + U32(2) + "WA" + std::string(8, '\0'), "not a WAVE file"},
        {"Truncated", good.substr(0, good.size() - 100), "RIFF data runs past the end"},
        {"ShortFormat", Riff("WAVE", Chunk("fmt ", FormatBody(1, 1, 8000, 8).substr(0, 14)) + kData),
         "shorter than 16 bytes"},
        {"NoDataChunk", Riff("WAVE", kFormat + Chunk("LIST", "info")), "no \"data\" chunk"},
        {"NoFormatChunk", Riff("WAVE", kData), "no \"fmt \" chunk"},
        {"NoChunksAtAll", Riff("WAVE", ""), "no \"fmt \" chunk"},
        {"DataSizeBeyondTheFile", Riff("WAVE", kFormat + ChunkClaiming("data", 100000, Samples(10))),
         "\"data\" chunk runs past"},
        {"HugeChunkBeforeTheFormat", Riff("WAVE", ChunkClaiming("LIST", 0xFFFFFFFFu, "ab") + kFormat + kData),
         "\"LIST\" chunk runs past"},
        {"OddChunkWithoutItsPadByte", Riff("WAVE", ChunkClaiming("LIST", 3, "abc") + kFormat + kData), "runs past"},
        {"ExtraFormatBytesBeyondTheChunk", Riff("WAVE", Chunk("fmt ", FormatBody(2, 1, 8000, 4) + U16(30)) + kData),
         "more extra bytes"},
    };
}

class WaveFileDamage : public testing::TestWithParam<DamagedFile> {};

TEST_P(WaveFileDamage, DamagedFileIsRefusedWithItsReason) {
    std::string error;
    EXPECT_FALSE(ReadFromFile(GetParam().bytes, error).has_value());
    // Only a part of the message is compared, so the reader may add details around the reason.
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Table, WaveFileDamage, testing::ValuesIn(DamagedFiles()),
                         [](const testing::TestParamInfo<DamagedFile>& caseInfo) { return caseInfo.param.what; });

TEST(WaveFile, MissingFileOrAFolderIsRefused) {
    TempFolder folder;
    std::string error;
    EXPECT_FALSE(ReadWaveFile(folder.path / "absent.wav", error).has_value());
    EXPECT_FALSE(error.empty());
    // Without this, the message of the first failure would satisfy the second check too.
    error.clear();
    EXPECT_FALSE(ReadWaveFile(folder.path, error).has_value());
    EXPECT_FALSE(error.empty());
}

} // namespace
