/*
 * Exercises XAudioManager against a real output: starting, keeping, restarting and stopping
 * sounds, their release after they end, and what happens when a file or the device cannot be used.
 * Each case writes a sound list into a temporary folder that is also the current folder, loads it,
 * and then plays sounds by name. Play and Stop act from the test's thread, while the manager's
 * monitor releases finished one-shots on its own, so tests that depend on an end poll with
 * WaitUntil. Reports go to stderr and are captured there.
 */
#include "engine/sound/xaudio_manager.hpp"
#include "tests/engine/sound/sound_list_entry.hpp"
#include "tests/engine/sound/wave_bytes.hpp"
#include "tests/support/temp_folder.hpp"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Karst::DirectX::Sound::XAudioManager;
using namespace WaveBytes;
using namespace std::chrono_literals;

// Names for the two flags of Play. Both are plain bools next to each other, so swapped literals
// would compile unnoticed.
constexpr bool kLoop = true;
constexpr bool kOnce = false;
constexpr bool kKeepIfPlaying = true;
constexpr bool kRestart = false;

// Long enough that no test sees it end by itself.
constexpr double kLongSeconds = 5.0;
// At 8000 one-byte samples a second this is about 400 bytes: short enough to wait for, long enough
// to be seen playing right after Play.
constexpr double kShortSeconds = 0.05;

/// Polls until the condition holds; the mixer plays in real time, so an end takes its time.
template <typename Condition>
bool WaitUntil(Condition condition) {
    // The limit only bounds a failing test. The condition is checked before the clock, so a
    // condition that already holds returns without sleeping.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The search resumes one character after each match, so overlapping matches count too: "aa" is
    // found twice in "aaa". The part must not be empty.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The game reads its sounds relative to its data root; the tests make the temporary folder that root.
class SoundManager : public testing::Test {
protected:
    // The current folder belongs to the whole process, so the old one is kept and restored in
    // TearDown, which runs before the fixture's members, the temporary folder among them, are
    // destroyed.
    void SetUp() override {
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(folder.path);
        folder.Write("long.wav", ShortWave(kLongSeconds));
        folder.Write("short.wav", ShortWave(kShortSeconds));
    }
    void TearDown() override { std::filesystem::current_path(previousFolder); }

    void LoadList(XAudioManager& manager, const std::string& entries) const {
        folder.Write("Sound.data", entries);
        manager.LoadSoundList("Sound.data");
    }

    TempFolder folder;
    std::filesystem::path previousFolder;
};

TEST_F(SoundManager, PlayStartsTheSoundAtTheVolumeOfItsEntry) {
    XAudioManager manager;
    // A silent manager ignores Play, so without a working output the checks below would fail for
    // the wrong reason.
    ASSERT_FALSE(manager.IsSilent());
    LoadList(manager, SoundListEntry("BGM_Stage", "long.wav", "0.5") +
                          SoundListEntry("SE_Mute", "long.wav", "not a number"));

    manager.Play("BGM_Stage", kLoop, kKeepIfPlaying, "stage");
    manager.Play("SE_Mute", kOnce, kKeepIfPlaying, "");

    const auto music = manager.FindPlaying("BGM_Stage");
    ASSERT_TRUE(music.has_value());
    EXPECT_TRUE(music->sounding);
    EXPECT_FLOAT_EQ(music->volume, 0.5f);
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(music->emitterName, "stage");
    // A volume text that is no number reads as 0, but the sound still starts and counts as
    // playing; it is merely inaudible.
    const auto silent = manager.FindPlaying("SE_Mute");
    ASSERT_TRUE(silent.has_value());
    EXPECT_FLOAT_EQ(silent->volume, 0.0f);
    EXPECT_EQ(manager.PlayingCount(), 2u);
}

/// A second Play of a sound still playing, and whether it starts the sound over (taking the
/// second call's loop setting) or leaves the running sound alone.
struct SecondPlay {
    std::string what;
    bool keepIfPlaying;
    bool startsOver;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const SecondPlay& second, std::ostream* out) { *out << second.what; }

// SoundManager already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SoundManagerPlayingASoundAgain : public SoundManager, public testing::WithParamInterface<SecondPlay> {};

TEST_P(SoundManagerPlayingASoundAgain, KeepsOneInstanceOfTheSound) {
    const SecondPlay& second = GetParam();
    XAudioManager manager;
    LoadList(manager, SoundListEntry("SE_Item_Spawn", "long.wav"));

    manager.Play("SE_Item_Spawn", kOnce, second.keepIfPlaying, "");
    // This copy is taken before the second Play, so its start number can be compared with the
    // later one.
    const auto first = manager.FindPlaying("SE_Item_Spawn");
    manager.Play("SE_Item_Spawn", kLoop, second.keepIfPlaying, "");

    ASSERT_TRUE(first.has_value());
    const auto after = manager.FindPlaying("SE_Item_Spawn");
    ASSERT_TRUE(after.has_value());
    if (second.startsOver) {
        EXPECT_GT(after->startNumber, first->startNumber);
    } else {
        EXPECT_EQ(after->startNumber, first->startNumber);
    }
    // The first call plays once and the second asks for a loop, so the loop setting shows which of
    // the two calls the running sound came from.
    EXPECT_EQ(after->loop, second.startsOver);
    EXPECT_EQ(manager.PlayingCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, SoundManagerPlayingASoundAgain,
                         testing::Values(SecondPlay{"KeepIfPlayingLeavesTheRunningSoundAlone", kKeepIfPlaying, false},
                                         SecondPlay{"PlayWithoutKeepIfPlayingStartsTheSoundOver", kRestart, true}),
                         [](const testing::TestParamInfo<SecondPlay>& caseInfo) { return caseInfo.param.what; });

// Both calls ask for a restart, the mode that may end a running sound, to show that a name that
// cannot be played does not touch the others. The empty name fails even though the list has an
// entry for it.
TEST_F(SoundManager, UnknownAndEmptyNamesPlayNothingAndLeaveOtherSoundsPlaying) {
    XAudioManager manager;
    LoadList(manager, SoundListEntry("BGM_Stage", "long.wav") + SoundListEntry("", "long.wav"));
    manager.Play("BGM_Stage", kLoop, kKeepIfPlaying, "");

    manager.Play("SE_Not_Listed", kOnce, kRestart, "");
    manager.Play("", kOnce, kRestart, "");

    EXPECT_EQ(manager.PlayingCount(), 1u);
    EXPECT_TRUE(manager.IsPlaying("BGM_Stage"));
}

TEST_F(SoundManager, StopReleasesTheSoundAtOnceAndIgnoresNamesNotPlaying) {
    XAudioManager manager;
    LoadList(manager, SoundListEntry("BGM_Stage", "long.wav") + SoundListEntry("SE_UI_Decide", "long.wav"));
    manager.Play("BGM_Stage", kLoop, kKeepIfPlaying, "");
    manager.Play("SE_UI_Decide", kOnce, kKeepIfPlaying, "");

    manager.Stop("BGM_Stage");
    manager.Stop("BGM_Stage");
    manager.Stop("SE_Not_Listed");

    // Checked without waiting: Stop itself must take the sound out of the table, not leave that to
    // the monitor.
    EXPECT_FALSE(manager.IsPlaying("BGM_Stage"));
    EXPECT_TRUE(manager.IsPlaying("SE_UI_Decide"));
    manager.Play("BGM_Stage", kLoop, kKeepIfPlaying, "");
    EXPECT_TRUE(manager.IsPlaying("BGM_Stage"));
}

TEST_F(SoundManager, TheMonitorReleasesAOneShotSoundAfterItsEndSoItCanPlayAgain) {
    XAudioManager manager;
    LoadList(manager, SoundListEntry("SE_Item_Spawn", "short.wav"));

    manager.Play("SE_Item_Spawn", kOnce, kKeepIfPlaying, "");
    ASSERT_TRUE(manager.IsPlaying("SE_Item_Spawn"));
    ASSERT_TRUE(WaitUntil([&] { return !manager.IsPlaying("SE_Item_Spawn"); }));

    // This call would leave an instance still in the table alone, so the sound plays again only
    // because the monitor removed the finished one.
    manager.Play("SE_Item_Spawn", kOnce, kKeepIfPlaying, "");
    EXPECT_TRUE(manager.IsPlaying("SE_Item_Spawn"));
}

TEST_F(SoundManager, ALoopingSoundKeepsItsInstancePastTheEndOfItsFile) {
    XAudioManager manager;
    LoadList(manager, SoundListEntry("BGM_Loop", "short.wav") + SoundListEntry("SE_Once", "short.wav"));

    manager.Play("BGM_Loop", kLoop, kKeepIfPlaying, "");
    manager.Play("SE_Once", kOnce, kKeepIfPlaying, "");
    // The one-shot of the same length started later: once it is released, the loop has ended once.
    ASSERT_TRUE(WaitUntil([&] { return !manager.IsPlaying("SE_Once"); }));

    const auto loop = manager.FindPlaying("BGM_Loop");
    ASSERT_TRUE(loop.has_value());
    EXPECT_TRUE(loop->sounding);
    manager.Stop("BGM_Loop");
    EXPECT_EQ(manager.PlayingCount(), 0u);
}

TEST_F(SoundManager, ManyQuickPlaysAndStopsWhileSoundsEndLeaveNothingBehind) {
    XAudioManager manager;
    std::string list;
    std::vector<std::string> names;
    for (int i = 0; i < 8; ++i) {
        names.push_back("SE_" + std::to_string(i));
        list += SoundListEntry(names.back(), "short.wav");
    }
    LoadList(manager, list);

    for (int round = 0; round < 30; ++round) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            manager.Play(names[i], kOnce, round % 2 == 0, "");
            // Over three rounds each name is stopped once: round 0 stops 0, 3 and 6, round 1 stops
            // 2 and 5, round 2 stops 1, 4 and 7. Even rounds keep a running sound and odd ones
            // restart it. The 30 pauses add up to at least 60 ms, longer than one 50 ms sound, so
            // ends fall between the calls.
            if ((i + static_cast<std::size_t>(round)) % 3 == 0) {
                manager.Stop(names[i]);
            }
        }
        std::this_thread::sleep_for(2ms);
    }

    EXPECT_TRUE(WaitUntil([&] { return manager.PlayingCount() == 0; }));
}

TEST_F(SoundManager, ShuttingDownWithSoundsPlayingStopsThemAndFreesTheDevice) {
    {
        // The inner block destroys this manager with a loop and a one-shot still playing. If it
        // kept the device, the next manager would run silent.
        XAudioManager manager;
        LoadList(manager, SoundListEntry("BGM_Stage", "long.wav") + SoundListEntry("SE_A", "short.wav"));
        manager.Play("BGM_Stage", kLoop, kKeepIfPlaying, "");
        manager.Play("SE_A", kOnce, kKeepIfPlaying, "");
    }
    XAudioManager next;
    EXPECT_FALSE(next.IsSilent());
}

struct UnplayableFile {
    std::string what;
    std::string bytes;
};

// The rows up to OddChunkWithoutItsPadByte are broken as files. From FloatSamples on, the chunk
// sizes are consistent and the trouble lies in the format fields or the amount of data:
// LessThanOneFrame has 3 bytes where a stereo 16-bit frame needs 4. good.substr(12) drops the RIFF
// header and the form, leaving only the chunks.
std::vector<UnplayableFile> UnplayableFiles() {
    const std::string data = Chunk("data", Samples(800));
    const std::string good = Riff("WAVE", Chunk("fmt ", FormatBody(1, 1, 8000, 8)) + data);
    return {
        {"ZeroLength", ""},
        {"NotRiff", "RIFX" + good.substr(4)},
        {"NotWave", Riff("AVI ", good.substr(12))},
        {"ShortFormat", Riff("WAVE", Chunk("fmt ", FormatBody(1, 1, 8000, 8).substr(0, 12)) + data)},
        {"NoDataChunk", Riff("WAVE", Chunk("fmt ", FormatBody(1, 1, 8000, 8)))},
        {"DataSizeBeyondTheFile", Riff("WAVE", Chunk("fmt ", FormatBody(1, 1, 8000, 8)) +
                                                   ChunkClaiming("data", 0x7FFFFFF0u, Samples(16)))},
        {"Truncated", good.substr(0, good.size() / 2)},
        {"OddChunkWithoutItsPadByte", Riff("WAVE", ChunkClaiming("LIST", 1, "x") + good.substr(12))},
        {"FloatSamples", Riff("WAVE", Chunk("fmt ", FormatBody(3, 1, 8000, 32) + U16(0)) + data)},
        {"AdpcmSamples", Riff("WAVE", Chunk("fmt ", FormatBody(2, 1, 8000, 4) + U16(2) + U16(0)) + data)},
        {"TwentyFourBits", Riff("WAVE", Chunk("fmt ", FormatBody(1, 2, 48000, 24)) + data)},
        {"SixChannels", Riff("WAVE", Chunk("fmt ", FormatBody(1, 6, 48000, 16)) + data)},
        {"NoChannels", Riff("WAVE", Chunk("fmt ", FormatBody(1, 0, 8000, 16)) + data)},
        {"RateOfZero", Riff("WAVE", Chunk("fmt ", FormatBody(1, 1, 0, 8)) + data)},
        {"EmptySampleData", Riff("WAVE", Chunk("fmt ", FormatBody(1, 1, 8000, 8)) + Chunk("data", ""))},
        {"LessThanOneFrame", Riff("WAVE", Chunk("fmt ", FormatBody(1, 2, 8000, 16)) + Chunk("data", "abc"))},
    };
}

class SoundManagerWithUnplayableFile : public SoundManager, public testing::WithParamInterface<UnplayableFile> {};

TEST_P(SoundManagerWithUnplayableFile, TheSoundStaysSilentIsReportedOnceAndOtherSoundsStillPlay) {
    folder.Write("bad.wav", GetParam().bytes);
    XAudioManager manager;
    LoadList(manager, SoundListEntry("SE_Bad", "bad.wav") + SoundListEntry("SE_Missing", "missing.wav") +
                          SoundListEntry("SE_Good", "long.wav"));

    // The capture starts after the list is loaded and covers only the repeated plays. Three rounds
    // with both flag settings must still give one line per sound, so the manager has to remember
    // which names it has reported.
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        manager.Play("SE_Bad", kOnce, kRestart, "");
        manager.Play("SE_Missing", kLoop, kKeepIfPlaying, "");
    }
    const std::string report = testing::internal::GetCapturedStderr();
    manager.Play("SE_Good", kOnce, kKeepIfPlaying, "");

    EXPECT_FALSE(manager.IsPlaying("SE_Bad"));
    EXPECT_FALSE(manager.IsPlaying("SE_Missing"));
    EXPECT_TRUE(manager.IsPlaying("SE_Good"));
    EXPECT_EQ(Occurrences(report, "sound SE_Bad (bad.wav) stays silent"), 1u) << report;
    EXPECT_EQ(Occurrences(report, "sound SE_Missing (missing.wav) stays silent"), 1u) << report;
}

INSTANTIATE_TEST_SUITE_P(Table, SoundManagerWithUnplayableFile, testing::ValuesIn(UnplayableFiles()),
                         [](const testing::TestParamInfo<UnplayableFile>& caseInfo) { return caseInfo.param.what; });

TEST_F(SoundManager, AMutedManagerAcceptsEveryCallPlaysNothingAndSaysSoOnce) {
    // The capture starts before the manager is built and ends after it is gone, so a second notice
    // from any call or from the shutdown would be counted.
    testing::internal::CaptureStderr();
    {
        XAudioManager manager(XAudioManager::Output::Muted);
        LoadList(manager, SoundListEntry("BGM_Stage", "long.wav"));
        manager.Play("BGM_Stage", kLoop, kKeepIfPlaying, "");
        manager.Play("BGM_Stage", kOnce, kRestart, "");
        manager.Stop("BGM_Stage");
        manager.Play("SE_Not_Listed", kOnce, kRestart, "");

        EXPECT_TRUE(manager.IsSilent());
        // The list is read even when muted; only the playing is left out.
        EXPECT_EQ(manager.GetSoundList().size(), 1u);
        EXPECT_FALSE(manager.IsPlaying("BGM_Stage"));
        EXPECT_FALSE(manager.FindPlaying("BGM_Stage").has_value());
    }
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Occurrences(report, "runs silent"), 1u) << report;
}

TEST_F(SoundManager, ASecondManagerWhileTheFirstHoldsTheDeviceRunsSilent) {
    XAudioManager first;
    ASSERT_FALSE(first.IsSilent());
    LoadList(first, SoundListEntry("BGM_Stage", "long.wav"));

    testing::internal::CaptureStderr();
    XAudioManager second;
    const std::string report = testing::internal::GetCapturedStderr();
    LoadList(second, SoundListEntry("BGM_Stage", "long.wav"));
    second.Play("BGM_Stage", kLoop, kKeepIfPlaying, "");
    // The first manager plays after the second was built and used, which shows that the failed
    // attempt to open the device did not disturb its holder.
    first.Play("BGM_Stage", kLoop, kKeepIfPlaying, "");

    EXPECT_TRUE(second.IsSilent());
    EXPECT_EQ(Occurrences(report, "runs silent"), 1u) << report;
    EXPECT_FALSE(second.IsPlaying("BGM_Stage"));
    EXPECT_TRUE(first.IsPlaying("BGM_Stage"));
}

} // namespace
