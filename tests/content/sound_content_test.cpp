// Checks the sounds as the game will meet them: the committed sound list and the WAV files the
// baker wrote beside it. Run after a build (the build bakes the content).
#include "engine/sound/sound_list.hpp"
#include "engine/sound/wave_file.hpp"
#include "tests/content/content_paths.hpp"
#include "tests/support/file_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace Engine = Karst::DirectX::Sound;

const std::filesystem::path kDataRoot = DataRoot();
// Built from the constant above, so it must stay below it: the two are initialised in the order
// written.
const std::filesystem::path kSoundListFile = kDataRoot / "Resource/CSV/ResourceData/Sound.data";

// The sound names the game plays, as its scenes, stages, effects and layer switch call them.
const std::set<std::string> kNamesTheGamePlays{
    "BGM_TitleAndMenu", "BGM_Intro", "BGM_Stage", "BGM_BossStage", "BGM_Clear", "BGM_Ending", "BGM_GameOver",
    "SE_UI_Select", "SE_UI_Decide", "SE_UI_Return", "SE_UI_Select_Draw",
    "SE_Item_Bomb_Fire", "SE_Item_Spring_Fire", "SE_Item_Bicycle_Fire", "SE_Item_Spawn", "SE_Item_Bomb_Fuse",
    "SE_Item_NurseCall", "SE_Player_Damaged", "SE_Player_Walk1", "SE_Player_Walk2", "SE_Player_Collision",
    "SE_Player_Jump", "SE_Player_Landing", "SE_Enemy_Damaged", "SE_Enemy_Annihilation",
    "SE_Player_Layer_Move_Fail", "SE_Player_Layer_Move_Succes", "SE_Item_NurseSteps"};
// Each name must also be in the set above, which is the one checked against the sound list.
const std::set<std::string> kLoopingMusic{"BGM_TitleAndMenu", "BGM_Stage", "BGM_BossStage"};

// The text is cut at the read limit before it is scanned, so an entry beyond the limit is missing
// here just as it is in the game.
Engine::SoundList SoundListAsTheGameReadsIt() {
    Engine::SoundList list;
    Engine::ScanSoundList(FileText(kSoundListFile).substr(0, Engine::kSoundListReadLimit), list);
    return list;
}

/// A baked sound: its format and its samples per channel, full scale at ±1; or why it could
/// not be read.
struct BakedSound {
    // Empty when the sound was read. Tests check it first, because after a failure the format and
    // channels hold no sound.
    std::string failure;
    Engine::WaveFormat format;
    // One list for each channel, all of the same length, so the first one can stand for the number
    // of frames.
    std::vector<std::vector<float>> channels;

    std::size_t Frames() const { return channels.empty() ? 0 : channels.front().size(); }
    // Divides by the sample rate, so it is meant for sounds that were read without a failure.
    double Seconds() const { return static_cast<double>(Frames()) / format.samplesPerSecond; }
};

BakedSound ReadBaked(const std::string& name) {
    BakedSound sound;
    const Engine::SoundList list = SoundListAsTheGameReadsIt();
    const auto entry = list.find(name);
    if (entry == list.end()) {
        sound.failure = name + " is not in the sound list";
        return sound;
    }
    std::string reason;
    const auto wave = Engine::ReadWaveFile(kDataRoot / entry->second.file, reason);
    if (!wave) {
        sound.failure = entry->second.file + " (" + name + "): " + reason + " (has the build baked the content?)";
        return sound;
    }
    sound.format = wave->format;
    // At least 1, so that the divisions below cannot divide by zero.
    const std::size_t channels = std::max<std::size_t>(1, wave->format.channels);
    // Two bytes make one sample, as the data is read as 16-bit; the format test checks that
    // separately.
    const std::size_t samples = wave->data.size() / 2;
    // The division drops an incomplete last frame, so all channels get the same length.
    sound.channels.assign(channels, std::vector<float>(samples / channels));
    // Steps through whole samples only: an odd last byte and the samples of an incomplete last
    // frame are left out.
    for (std::size_t i = 0; i + 1 < wave->data.size() && i / 2 / channels < samples / channels; i += 2) {
        std::int16_t value = 0;
        // Copies the bytes, because the data is a row of bytes that need not be aligned for a
        // 16-bit read.
        std::memcpy(&value, &wave->data[i], sizeof value);
        // Channels take turns in the data. In stereo, sample 5 goes to channel 1, frame 2. The
        // division maps -32768 to -1 and 16384 to 0.5.
        sound.channels[(i / 2) % channels][(i / 2) / channels] = value / 32768.0f;
    }
    return sound;
}

/// Each file is read once for the whole program: the music alone is some 50 MB.
const BakedSound& Baked(const std::string& name) {
    // References stay valid as more sounds are added, since a std::map does not move its entries.
    // Failures are kept too.
    static std::map<std::string, BakedSound> cache;
    const auto found = cache.find(name);
    if (found != cache.end()) {
        return found->second;
    }
    return cache.emplace(name, ReadBaked(name)).first->second;
}

float Peak(const BakedSound& sound) {
    float peak = 0.0f;
    for (const std::vector<float>& channel : sound.channels) {
        for (const float sample : channel) {
            peak = std::max(peak, std::abs(sample));
        }
    }
    return peak;
}

/// RMS of the loudest tenth of a second: how loud the sound is heard at its loudest.
float LoudestRms(const BakedSound& sound) {
    // A tenth of a second in frames: 4410 at 44100 samples a second.
    const std::size_t window = sound.format.samplesPerSecond / 10;
    double loudest = 0.0;
    double sum = 0.0;
    for (std::size_t frame = 0; frame < sound.Frames(); ++frame) {
        for (const std::vector<float>& channel : sound.channels) {
            sum += channel[frame] * channel[frame];
            // The sum slides along: each new frame is added and the one that leaves the window is
            // taken off, so the whole sound needs one pass instead of a new sum for each position.
            if (frame >= window) {
                sum -= channel[frame - window] * channel[frame - window];
            }
        }
        loudest = std::max(loudest, sum);
    }
    // Divided by the full window and by the channels, which makes mono and stereo comparable. A
    // sound shorter than the window counts as if silence followed it.
    return static_cast<float>(std::sqrt(loudest / static_cast<double>(window * sound.channels.size())));
}

TEST(SoundListFile, FitsInTheBytesTheGameReads) {
    ASSERT_TRUE(std::filesystem::exists(kSoundListFile));
    // Strictly below the limit, so that cutting at the limit loses nothing.
    EXPECT_LT(std::filesystem::file_size(kSoundListFile), Engine::kSoundListReadLimit);
}

TEST(SoundListFile, NamesEverySoundTheGamePlaysAndNoOther) {
    std::set<std::string> listed;
    for (const auto& [name, entry] : SoundListAsTheGameReadsIt()) {
        listed.insert(name);
    }
    // Comparing whole sets catches both a sound missing from the list and one that the game does
    // not play.
    EXPECT_EQ(listed, kNamesTheGamePlays);
}

TEST(SoundListFile, EveryFileIsAWaveUnderTheSoundFolderAtAnAudibleVolume) {
    std::set<std::string> files;
    for (const auto& [name, entry] : SoundListAsTheGameReadsIt()) {
        EXPECT_TRUE(entry.file.starts_with("Resource/Sound/") && entry.file.ends_with(".wav")) << name << ": " << entry.file;
        const float volume = Engine::ParseVolume(entry.volume);
        EXPECT_GT(volume, 0.0f) << name;
        EXPECT_LE(volume, 1.0f) << name;
        // A set keeps equal paths once, so two names with the same file make it smaller than the
        // number of names.
        files.insert(entry.file);
    }
    EXPECT_EQ(files.size(), kNamesTheGamePlays.size()) << "two names share one file";
}

TEST(BakedSounds, EveryListedSoundPassesTheGamesReaderAndIsNotSilent) {
    for (const std::string& name : kNamesTheGamePlays) {
        const BakedSound& sound = Baked(name);
        // Comparing with an empty text instead of testing for emptiness prints the reason when it
        // fails.
        ASSERT_EQ(sound.failure, "");
        EXPECT_EQ(sound.format.formatTag, Engine::kWaveFormatPcm) << name;
        EXPECT_EQ(sound.format.bitsPerSample, 16) << name;
        EXPECT_TRUE(sound.format.samplesPerSecond == 44100 || sound.format.samplesPerSecond == 22050) << name;
        EXPECT_EQ(sound.format.channels, name.starts_with("BGM_") ? 2 : 1) << name;
        EXPECT_GT(Peak(sound), 0.1f) << name << " is (nearly) silent";
        // Just under full scale: a sound whose peak reaches 0.999 is taken as clipped.
        EXPECT_LT(Peak(sound), 0.999f) << name << " clips";
    }
}

TEST(BakedSounds, EffectsAreShortAndMusicLastsHalfAMinuteToAMinuteAndAHalf) {
    for (const std::string& name : kNamesTheGamePlays) {
        const BakedSound& sound = Baked(name);
        ASSERT_EQ(sound.failure, "");
        if (name.starts_with("BGM_")) {
            EXPECT_GE(sound.Seconds(), 30.0) << name;
            EXPECT_LE(sound.Seconds(), 90.0) << name;
        } else {
            EXPECT_LE(sound.Seconds(), 2.0) << name;
        }
    }
}

TEST(BakedSounds, EveryPieceOfMusicIsQuieterThanAnyEffect) {
    // Each value starts at the end it moves away from, so the first sound of its kind replaces it.
    float loudestMusic = 0.0f;
    float quietestEffect = 1.0f;
    for (const std::string& name : kNamesTheGamePlays) {
        const BakedSound& sound = Baked(name);
        ASSERT_EQ(sound.failure, "");
        const float loudness = LoudestRms(sound);
        if (name.starts_with("BGM_")) {
            loudestMusic = std::max(loudestMusic, loudness);
        } else {
            quietestEffect = std::min(quietestEffect, loudness);
        }
    }
    EXPECT_LT(loudestMusic, quietestEffect);
}

TEST(BakedSounds, EffectsShareOneLoudness) {
    float loudest = 0.0f;
    float quietest = 1.0f;
    for (const std::string& name : kNamesTheGamePlays) {
        const BakedSound& sound = Baked(name);
        ASSERT_EQ(sound.failure, "");
        if (!name.starts_with("BGM_")) {
            loudest = std::max(loudest, LoudestRms(sound));
            quietest = std::min(quietest, LoudestRms(sound));
        }
    }
    // Within 6 dB: no effect drowns another out.
    EXPECT_LT(loudest, quietest * 2.0f);
}

TEST(BakedSounds, LoopingMusicStartsAndEndsAtSilenceWithMatchingSlope) {
    // About 65 steps of a 16-bit sample, which leaves room for rounding but not for a click that
    // is heard.
    constexpr float kNearZero = 0.002f;
    for (const std::string& name : kLoopingMusic) {
        const BakedSound& sound = Baked(name);
        ASSERT_EQ(sound.failure, "");
        // The slopes need two neighbouring samples at each end.
        ASSERT_GT(sound.Frames(), 2u);
        for (const std::vector<float>& channel : sound.channels) {
            const std::size_t last = channel.size() - 1;
            EXPECT_LT(std::abs(channel[0]), kNearZero) << name;
            EXPECT_LT(std::abs(channel[last]), kNearZero) << name;
            const float startSlope = channel[1] - channel[0];
            const float endSlope = channel[last] - channel[last - 1];
            // When the loop joins, the last sample is followed by the first. Similar slopes on
            // both sides mean the wave carries on in its direction, where a sharp bend could be
            // heard even at zero.
            EXPECT_LT(std::abs(startSlope - endSlope), kNearZero) << name;
        }
    }
}

TEST(BakedSounds, LoopingMusicKeepsPlayingRightUpToItsJoin) {
    // A loop that fades out and in would be heard to breathe at the join: the last and the first
    // quarter second must be about as loud as the rest.
    for (const std::string& name : kLoopingMusic) {
        const BakedSound& sound = Baked(name);
        ASSERT_EQ(sound.failure, "");
        // In frames: 11025 at 44100 samples a second.
        const std::size_t quarter = sound.format.samplesPerSecond / 4;
        double edges = 0.0;
        double whole = 0.0;
        for (const std::vector<float>& channel : sound.channels) {
            for (std::size_t i = 0; i < channel.size(); ++i) {
                whole += channel[i] * channel[i];
                // The subtraction is unsigned, so the music must be longer than a quarter second.
                // The length test asks for at least 30 seconds.
                if (i < quarter || i >= channel.size() - quarter) {
                    edges += channel[i] * channel[i];
                }
            }
        }
        const auto channels = static_cast<double>(sound.channels.size());
        // The factor 2 stands for the two edges, first and last, each a quarter second long.
        const double edgeRms = std::sqrt(edges / (2.0 * static_cast<double>(quarter) * channels));
        const double wholeRms = std::sqrt(whole / (static_cast<double>(sound.Frames()) * channels));
        // The edges may be quieter than the average, but must keep more than 0.3 of its level.
        EXPECT_GT(edgeRms, wholeRms * 0.3) << name;
    }
}

} // namespace
