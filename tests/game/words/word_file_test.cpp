/*
 * Tests reading the assistant's remarks from XML, from single files up to the ones the game ships.
 * ReadWordFile hands back records and problems side by side, so a faulty file still gives what
 * could be read, and the tests look at both. LoadWordRecords adds the choice of file by language,
 * falls back to Japanese when the English file is absent, and tells its problems on stderr. Most
 * tests write their files into a temporary folder before reading; the last ones read the shipped
 * files and measure their texts in the game's font.
 */
#include "engine/platform/font_rasterizer.hpp"
#include "game/words/font_speaker.hpp"
#include "game/words/word_file.hpp"
#include "tests/game/words/word_file_text.hpp"
#include "tests/support/temp_folder.hpp"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;

std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Joins all problems, one per line, so a test can search them whatever their order and show them
// when it fails. Without problems the result is empty.
std::string ProblemsOf(const WordFileContents& contents) {
    std::string joined;
    for (const std::string& problem : contents.problems) {
        joined += problem + "\n";
    }
    return joined;
}

TEST(WordFile, EveryEntryBecomesARecordInFileOrderWithItsTextsKeptByteForByte) {
    TempFolder folder;
    std::vector<RemarkText> remarks = NumberedRemarks(kWordCount);
    // This text goes into the file as XML, so its &amp; must come back as a plain &, while the
    // Japanese and the four-byte emoji must come through unchanged.
    remarks[3] = {-15, {"お願いです、動いてください！", "Fish &amp; chips 😀"}};
    const WordFileContents contents = ReadWordFile(folder.Write("words.xml", WordFileText(remarks)));

    EXPECT_TRUE(contents.problems.empty()) << ProblemsOf(contents);
    // Stops the test here on a wrong count, since the checks below index up to record 49.
    ASSERT_EQ(contents.records.size(), kWordCount);
    for (std::size_t i = 0; i < kWordCount; ++i) {
        const WordRecord& record = contents.records[i];
        EXPECT_EQ(record.id, static_cast<std::int32_t>(i));
        EXPECT_EQ(record.priority, static_cast<std::int32_t>(i % 3));
        EXPECT_FALSE(record.pending);
        EXPECT_FALSE(record.used);
    }
    EXPECT_EQ(contents.records[3].karma, -15);
    EXPECT_EQ(contents.records[3].texts,
              (std::vector<std::string>{"お願いです、動いてください！", "Fish & chips 😀"}));
    EXPECT_EQ(contents.records[49].texts, std::vector<std::string>{"remark 49"});
}

// The file holds 53 entries. Those numbered 50 to 52 are left out without a problem being told, so
// the last record is remark 49.
TEST(WordFile, OnlyTheFirstFiftyEntriesAreRead) {
    TempFolder folder;
    const WordFileContents contents =
        ReadWordFile(folder.Write("words.xml", WordFileText(NumberedRemarks(kWordCount + 3))));
    ASSERT_EQ(contents.records.size(), kWordCount);
    EXPECT_EQ(contents.records.back().texts, std::vector<std::string>{"remark 49"});
    EXPECT_TRUE(contents.problems.empty()) << ProblemsOf(contents);
}

// A file that cannot give every remark: what it gives, and the fault it is told with.
struct BadFileCase {
    // More than a label: the name "folder" makes the test create a folder in the file's place.
    std::string name;
    /// The file's text; nothing for no file, and a folder where the file should be for "folder".
    std::optional<std::string> text;
    // How many records are still given despite the fault; 0 where nothing could be read.
    std::size_t records;
    // A part of the message that has to appear among the problems, not necessarily in the first.
    std::string told;
};

void PrintTo(const BadFileCase& badFile, std::ostream* out) {
    *out << badFile.name;
}

class BadWordFile : public testing::TestWithParam<BadFileCase> {};

TEST_P(BadWordFile, IsToldWithTheFileNameAndGivesWhatCanBeRead) {
    TempFolder folder;
    const std::filesystem::path file = folder.path / "words.xml";
    // The name is looked at first because the folder case has no text either. With neither the
    // name nor a text nothing is created, which is the missing file.
    if (GetParam().name == "folder") {
        std::filesystem::create_directory(file);
    } else if (GetParam().text) {
        folder.Write("words.xml", *GetParam().text);
    }
    const WordFileContents contents = ReadWordFile(file);
    EXPECT_EQ(contents.records.size(), GetParam().records);
    // Must stop the test when it fails, as front() below needs at least one problem.
    ASSERT_FALSE(contents.problems.empty());
    EXPECT_THAT(contents.problems.front(), HasSubstr(file.string()));
    EXPECT_THAT(ProblemsOf(contents), HasSubstr(GetParam().told));
}

// The deeply nested case leaves its 50000 elements unclosed, yet is told as too deep and not as
// unreadable XML: the limit of 256 is met first. Its text has no line break, hence the 1 in the
// message. Three entries are a fault too, but all three records are kept.
INSTANTIATE_TEST_SUITE_P(
    WordFile, BadWordFile,
    testing::Values(BadFileCase{"missing", std::nullopt, 0, "the file cannot be opened"},
                    BadFileCase{"folder", std::nullopt, 0, "the file is a folder"},
                    BadFileCase{"empty", "", 0, "not readable as XML"},
                    BadFileCase{"cut short", "<AssessmentData><AssessmentFunctionPriority><Karma>3", 0,
                                "not readable as XML"},
                    BadFileCase{"another root", "<WordData><AssessmentFunctionPriority/></WordData>", 0,
                                "no <AssessmentData> element"},
                    BadFileCase{"nested 50000 deep",
                                "<AssessmentData>" + Repeated("<a>", 50000) + "</AssessmentData>", 0,
                                ":1: the assistant's remarks nest deeper than 256 elements"},
                    BadFileCase{"three entries", WordFileText(NumberedRemarks(3)), 3,
                                "holds 3 remarks of 50; the missing ones are never said"}));

// One entry of an otherwise sound file that lacks something: it is read with a safe default.
struct BadEntryCase {
    std::string name;
    // The whole XML of the entry, put in place of a sound one.
    std::string entry;
    std::int32_t karma;
    // Whether the record comes back already used. This holds for an entry without texts, which
    // keeps it from ever being called for.
    bool used;
    std::string told;
};

void PrintTo(const BadEntryCase& badEntry, std::ostream* out) {
    *out << badEntry.name;
}

class BadWordEntry : public testing::TestWithParam<BadEntryCase> {};

TEST_P(BadWordEntry, IsReadWithASafeDefaultAndTold) {
    constexpr std::size_t kBadEntry = 7;
    TempFolder folder;
    std::vector<std::string> entries = EntryTexts(NumberedRemarks(kWordCount));
    // Only entry 7 is replaced. The count of records below shows that a bad entry is neither
    // dropped nor ends the reading, so later remarks keep their ids.
    entries[kBadEntry] = GetParam().entry;
    const WordFileContents contents = ReadWordFile(folder.Write("words.xml", WordFileOfEntries(entries)));

    ASSERT_EQ(contents.records.size(), kWordCount);
    const WordRecord& record = contents.records[kBadEntry];
    EXPECT_EQ(record.id, static_cast<std::int32_t>(kBadEntry));
    EXPECT_EQ(record.karma, GetParam().karma);
    EXPECT_EQ(record.used, GetParam().used);
    EXPECT_THAT(ProblemsOf(contents), HasSubstr("remark 7 " + GetParam().told));
}

// A fault touches only its own field: without a priority the karma is still -4, and without texts
// it is still 9.
INSTANTIATE_TEST_SUITE_P(
    WordFile, BadWordEntry,
    testing::Values(BadEntryCase{"karma no number",
                                 "<AssessmentFunctionPriority><Priority>1</Priority><Karma>lots</Karma>"
                                 "<WordsString>a</WordsString></AssessmentFunctionPriority>\n",
                                 0, false, "has <Karma> 'lots', no whole number; read as 0"},
                    BadEntryCase{"no priority",
                                 "<AssessmentFunctionPriority><Karma>-4</Karma><WordsString>a</WordsString>"
                                 "</AssessmentFunctionPriority>\n",
                                 -4, false, "lacks <Priority>; read as 0"},
                    BadEntryCase{"no texts",
                                 "<AssessmentFunctionPriority><Priority>1</Priority><Karma>9</Karma>"
                                 "</AssessmentFunctionPriority>\n",
                                 9, true, "has no <WordsString>; it is never said"}));

// Loading for a language, from a data root of the test's own.
class WordLoading : public testing::Test {
protected:
    // Takes the path from WordFilePath, as the loader's file must lie exactly there, and turns it
    // into a name relative to the temporary folder, which Write expects.
    void WriteWordFile(WordLanguage language, const std::string& text) const {
        const std::filesystem::path file = WordFilePath(language, root.path);
        // The language's folder has to exist before the write. Calling this again for a folder
        // already made does no harm.
        std::filesystem::create_directories(file.parent_path());
        root.Write(file.lexically_relative(root.path).string(), text);
    }

    // Googletest builds a new fixture for each test, so no test finds the files of another.
    TempFolder root;
};

// The two files differ only in the prefix of their texts, so the text of record 5 shows which one
// was read.
TEST_F(WordLoading, EachLanguageIsReadFromItsOwnFile) {
    WriteWordFile(WordLanguage::Japanese, WordFileText(NumberedRemarks(kWordCount, "ひとこと")));
    WriteWordFile(WordLanguage::English, WordFileText(NumberedRemarks(kWordCount, "remark ")));
    EXPECT_EQ(LoadWordRecords(WordLanguage::Japanese, root.path).at(5).texts,
              std::vector<std::string>{"ひとこと5"});
    EXPECT_EQ(LoadWordRecords(WordLanguage::English, root.path).at(5).texts,
              std::vector<std::string>{"remark 5"});
}

TEST_F(WordLoading, WithoutTheEnglishFileTheAssistantSpeaksJapaneseAndSaysWhyOnce) {
    WriteWordFile(WordLanguage::Japanese, WordFileText(NumberedRemarks(kWordCount, "ひとこと")));
    // Capturing starts before the first load and ends after the second, so a message told twice
    // would be found twice.
    testing::internal::CaptureStderr();
    const std::vector<WordRecord> first = LoadWordRecords(WordLanguage::English, root.path);
    const std::vector<WordRecord> second = LoadWordRecords(WordLanguage::English, root.path);
    const std::string told = testing::internal::GetCapturedStderr();

    ASSERT_EQ(first.size(), kWordCount);
    EXPECT_EQ(first.at(0).texts, std::vector<std::string>{"ひとこと0"});
    EXPECT_EQ(second, first);
    const std::string said = "the assistant speaks Japanese";
    // Has to come before the comparison of find and rfind: with the message absent both give npos
    // and would agree. Once it is known to be there, equal positions mean it occurs once.
    ASSERT_THAT(told, HasSubstr(said));
    EXPECT_THAT(told, HasSubstr(WordFilePath(WordLanguage::English, root.path).string()));
    EXPECT_EQ(told.find(said), told.rfind(said)) << told;
}

// The root element is never closed, so the file is no XML at all. The loader answers with an empty
// list both times, but tells the reason only the first time.
TEST_F(WordLoading, AFileWithoutRemarksLeavesTheAssistantSilentAndIsToldOnce) {
    WriteWordFile(WordLanguage::Japanese, "<AssessmentData>");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(LoadWordRecords(WordLanguage::Japanese, root.path).empty());
    EXPECT_TRUE(LoadWordRecords(WordLanguage::Japanese, root.path).empty());
    const std::string told = testing::internal::GetCapturedStderr();
    const std::string said = "not readable as XML";
    ASSERT_THAT(told, HasSubstr(said));
    EXPECT_EQ(told.find(said), told.rfind(said)) << told;
}

// The files the game ships, read from the source tree.
class ShippedWordFile : public testing::TestWithParam<WordLanguage> {
protected:
    static WordFileContents Read(WordLanguage language) {
        return ReadWordFile(WordFilePath(language, QUILLOWBY_SOURCE_DIR));
    }
};

// Googletest allows only letters, digits and underscores in these names, so the language is
// spelled out.
std::string LanguageName(const testing::TestParamInfo<WordLanguage>& info) {
    return info.param == WordLanguage::Japanese ? "Japanese" : "English";
}

TEST_P(ShippedWordFile, HoldsFiftyRemarksInOrderEachWithTexts) {
    const WordFileContents contents = Read(GetParam());
    EXPECT_TRUE(contents.problems.empty()) << ProblemsOf(contents);
    ASSERT_EQ(contents.records.size(), kWordCount);
    for (const WordRecord& record : contents.records) {
        // This also shows that the record has texts, since the reader marks an entry without them
        // as used. The loop below would pass over an empty list without a word.
        EXPECT_FALSE(record.used) << "remark " << record.id << " would never be said";
        for (const std::string& text : record.texts) {
            EXPECT_FALSE(text.empty()) << "remark " << record.id;
        }
    }
}

TEST_P(ShippedWordFile, EveryTextFitsOneLineOfTheSpeechPanel) {
    // The panel (Text2.png, 600 pixels wide, shown at 0.6 about x 700) ends inside its frame at
    // x 870; the texts are typed from the speaker's left edge.
    constexpr int kPanelInnerRight = 870;
    constexpr int kLineWidth = kPanelInnerRight - FontSpeaker::kTextArea.left;
    constexpr int kSpeakerFontHeight = 12;
    // Given as the limit for width and height. Being far beyond the line, it lets a text that is
    // too long measure wider than kLineWidth.
    constexpr int kFarTooWide = 4096;
    const std::string font = std::string(QUILLOWBY_DATA_ROOT) + "/Data/Font/mofuji.ttf";
    std::string error;
    const auto rasterizer =
        Karst::Platform::FontRasterizer::Open(font, 0, {kSpeakerFontHeight, 500, false}, error);
    // The font belongs to the data root and not to the source tree, so a missing one skips the
    // test instead of failing it.
    if (!rasterizer) {
        GTEST_SKIP() << "the game's font is not in the data root: " << error;
    }
    for (const WordRecord& record : Read(GetParam()).records) {
        for (const std::string& text : record.texts) {
            // A text broken into two short lines would pass the width check, so line breaks are
            // ruled out separately.
            EXPECT_EQ(text.find('\n'), std::string::npos) << "remark " << record.id << ": " << text;
            const Karst::Platform::Image picture = rasterizer->RenderText(text, kFarTooWide, kFarTooWide);
            EXPECT_LE(picture.width, kLineWidth) << "remark " << record.id << ": " << text;
        }
    }
}

// Each test of the suite runs once per language.
INSTANTIATE_TEST_SUITE_P(BothLanguages, ShippedWordFile,
                         testing::Values(WordLanguage::Japanese, WordLanguage::English), LanguageName);

// Compares the two files entry by entry, so a remark has to stand at the same place in both. Karma
// and the number of texts must agree; the wording is free.
TEST(ShippedWordFiles, EachEnglishRemarkMovesThePatientAsItsJapaneseOriginalDoes) {
    const WordFileContents japanese =
        ReadWordFile(WordFilePath(WordLanguage::Japanese, QUILLOWBY_SOURCE_DIR));
    const WordFileContents english = ReadWordFile(WordFilePath(WordLanguage::English, QUILLOWBY_SOURCE_DIR));
    // Guards the loop, which runs over the Japanese records and uses the same index for the
    // English ones.
    ASSERT_EQ(english.records.size(), japanese.records.size());
    for (std::size_t i = 0; i < japanese.records.size(); ++i) {
        EXPECT_EQ(english.records[i].karma, japanese.records[i].karma) << "remark " << i;
        EXPECT_EQ(english.records[i].texts.size(), japanese.records[i].texts.size()) << "remark " << i;
    }
}

} // namespace
