/*
 * Pins how a sound list text becomes a map from sound name to file and volume text, and how that
 * volume text becomes a number. Most cases feed a string straight to the scanner through Scan; the
 * SoundListFile cases go through a muted XAudioManager and a real file, because the read limit
 * applies there. The scanner looks for a name, then a file, then a volume, and an entry counts
 * only once its volume text is closed. Several cases follow from that fixed order.
 */
#include "engine/sound/sound_list.hpp"
#include "engine/sound/xaudio_manager.hpp"
#include "tests/engine/sound/sound_list_entry.hpp"
#include "tests/support/temp_folder.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using Karst::DirectX::Sound::kSoundListReadLimit;
using Karst::DirectX::Sound::ParseVolume;
using Karst::DirectX::Sound::ScanSoundList;
using Karst::DirectX::Sound::SoundEntry;
using Karst::DirectX::Sound::SoundList;
using Karst::DirectX::Sound::XAudioManager;

SoundList Scan(const std::string& text) {
    SoundList list;
    ScanSoundList(text, list);
    return list;
}

// The two entries are spelled differently on purpose: one is a block with spaces around the signs,
// the other has no spaces and no closing tags. The volume stays text here; ParseVolume turns it
// into a number.
TEST(SoundList, EveryEntryMapsItsNameToFileAndVolumeText) {
    const SoundList list =
        Scan("<!-- sounds -->\n" + SoundListEntry("BGM_Stage", "Resource/Sound/stage.wav", "0.8") +
             "<name=\"SE_Item_Spawn\"><file=\"Resource/Sound/spawn.wav\"><volume=\"1.0\">");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.at("BGM_Stage"), (SoundEntry{"Resource/Sound/stage.wav", "0.8"}));
    EXPECT_EQ(list.at("SE_Item_Spawn"), (SoundEntry{"Resource/Sound/spawn.wav", "1.0"}));
}

TEST(SoundList, TheFirstEntryOfANameWins) {
    const SoundList list =
        Scan(SoundListEntry("SE_A", "first.wav", "1.0") + SoundListEntry("SE_A", "second.wav", "0.1"));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.at("SE_A"), (SoundEntry{"first.wav", "1.0"}));
}

TEST(SoundList, LoadingASecondListKeepsTheNamesAlreadyKnown) {
    SoundList list;
    ScanSoundList(SoundListEntry("SE_A", "first.wav", "1.0"), list);
    ScanSoundList(SoundListEntry("SE_A", "second.wav", "0.1") + SoundListEntry("SE_B", "b.wav", "1"), list);
    EXPECT_EQ(list.at("SE_A").file, "first.wav");
    EXPECT_EQ(list.at("SE_B").file, "b.wav");
}

// Each text is cut at 50 characters by itself: 49 f's plus "/" fill the file text, and "0.5" plus
// 47 of the 60 zeros fill the volume. The rest of a cut text must be skipped up to its closing
// quote, or SE_Next would be lost.
TEST(SoundList, TextsLongerThanFiftyCharactersAreCutAndTheNextEntryIsStillRead) {
    const std::string fifty(50, 'n');
    const SoundList list = Scan(
        SoundListEntry(fifty + "TAIL", std::string(49, 'f') + "/tail.wav", "0.5" + std::string(60, '0')) +
        SoundListEntry(fifty, "exact.wav", "1") + SoundListEntry("SE_Next", "next.wav", "1.0"));
    ASSERT_EQ(list.size(), 2u);
    // The cut name equals the fifty-character name, so the second entry loses to the first.
    EXPECT_EQ(list.at(fifty), (SoundEntry{std::string(49, 'f') + "/", "0.5" + std::string(47, '0')}));
    EXPECT_EQ(list.at("SE_Next").file, "next.wav");
}

// The upper-case marker is passed over, and the first quoted text after a marker is its value
// whatever stands between them, so neither id= nor a missing equals sign matters.
TEST(SoundList, MarkersAreCaseSensitiveAndTakeOnlyTheirNextQuotedText) {
    const SoundList list = Scan("<NAME=\"Upper\"> <name id=\"SE_A\" \"ignored\"> <file \"a.wav\"> <volume=\"0.5\">");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.at("SE_A"), (SoundEntry{"a.wav", "0.5"}));
}

TEST(SoundList, ADoubledAngleBracketHidesTheMarker) {
    const SoundList list =
        Scan("<<name=\"Hidden\"><file=\"h.wav\"><volume=\"1\">" + SoundListEntry("SE_A", "a.wav", "1"));
    // The hidden name leaves the scanner looking for a name; the next one it finds is SE_A's.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.at("SE_A").file, "a.wav");
}

// After SE_Broken the scanner wants a file, so it passes over the volume 0.3 and the name SE_B,
// then takes b.wav and 0.5. It is back in step at SE_C, which leaves two entries out of three
// names.
TEST(SoundList, AnEntryWithoutItsFileMarkerTakesTheNextFileAndSwallowsThatEntry) {
    const SoundList list =
        Scan("<name=\"SE_Broken\"> <volume=\"0.3\">\n" + SoundListEntry("SE_B", "b.wav", "0.5") +
             SoundListEntry("SE_C", "c.wav", "1"));
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list.at("SE_Broken"), (SoundEntry{"b.wav", "0.5"}));
    EXPECT_FALSE(list.contains("SE_B"));
    EXPECT_EQ(list.at("SE_C").file, "c.wav");
}

TEST(SoundList, TextWithoutMarkersOrWithAnUnclosedQuoteAddsNothing) {
    EXPECT_TRUE(Scan("").empty());
    EXPECT_TRUE(Scan("name,file,volume\nSE_A,\"a.wav\",1.0\n").empty());
    EXPECT_TRUE(Scan("<name=\"SE_A\"><file=\"a.wav\"><volume=\"1.0").empty());
    EXPECT_TRUE(Scan("<name=\"SE_A\"><file=\"a.wav\">").empty());
}

class SoundListFile : public testing::Test {
protected:
    // The list is returned by value because the manager it comes from ends with this call.
    SoundList Load(const std::string& text) {
        XAudioManager manager(XAudioManager::Output::Muted);
        manager.LoadSoundList(folder.Write("Sound.data", text).string());
        return manager.GetSoundList();
    }

    TempFolder folder;
};

TEST_F(SoundListFile, OnlyTheFirst4000BytesAreReadAndAnEntryCutThereIsLost) {
    const std::string kept = SoundListEntry("SE_Kept", "kept.wav", "1.0");
    const std::string last = "<name=\"SE_Last\"><file=\"last.wav\"><volume=\"1";
    // The spaces make kept, padding and last exactly as long as the limit, so the read ends right
    // after the digit of SE_Last's volume and its quote stays open.
    std::string text = kept + std::string(kSoundListReadLimit - kept.size() - last.size(), ' ') + last;
    text += "\"" + SoundListEntry("SE_After", "after.wav", "1"); // the closing quote is byte 4001
    ASSERT_GT(text.size(), kSoundListReadLimit);

    const SoundList list = Load(text);
    EXPECT_TRUE(list.contains("SE_Kept"));
    EXPECT_FALSE(list.contains("SE_Last"));
    EXPECT_FALSE(list.contains("SE_After"));

    text.erase(kept.size(), 1); // one space less: the closing quote becomes byte 4000
    const SoundList shifted = Load(text);
    EXPECT_TRUE(shifted.contains("SE_Last"));
    EXPECT_FALSE(shifted.contains("SE_After"));
}

TEST_F(SoundListFile, AMissingListLeavesTheListEmpty) {
    XAudioManager manager(XAudioManager::Output::Muted);
    manager.LoadSoundList(folder.File("absent.data"));
    EXPECT_TRUE(manager.GetSoundList().empty());
}

struct VolumeCase {
    std::string text;
    float volume;
};

class VolumeText : public testing::TestWithParam<VolumeCase> {};

// Reading stops at the first character that cannot belong to the number, so "1,5" gives 1. Text
// without a number, a negative value, an overflow such as 1e999 and nan all give 0.
TEST_P(VolumeText, IsReadLikeANumberFromAStreamAndNeverNegative) {
    EXPECT_FLOAT_EQ(ParseVolume(GetParam().text), GetParam().volume) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Table, VolumeText,
                         testing::Values(VolumeCase{"1.0", 1.0f}, VolumeCase{"0.5", 0.5f}, VolumeCase{" 0.25", 0.25f},
                                         VolumeCase{"2", 2.0f}, VolumeCase{".75", 0.75f},
                                         VolumeCase{"0.5 loud", 0.5f}, VolumeCase{"1,5", 1.0f},
                                         VolumeCase{"loud", 0.0f}, VolumeCase{"", 0.0f}, VolumeCase{"-1", 0.0f},
                                         VolumeCase{"1e999", 0.0f}, VolumeCase{"nan", 0.0f}));

} // namespace
