#include "tests/support/environment_variable.hpp"
#include "tests/support/game_process.hpp"
#include "trace_fields.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kWordFolder = "Resource/XML/AssessmentFunctionPriority";
constexpr const char* kJapaneseWords = "assessment_function_priority.xml";
constexpr const char* kEnglishWords = "assessment_function_priority_en.xml";
constexpr const char* kFallbackNotice = "the assistant speaks Japanese";

/// Puts the remarks of the source tree into the run's mirror of the data root, the English ones
/// only when asked.
void PutShippedWords(const TempFolder& scratch, bool english) {
    const fs::path folder = MirrorDataRoot(scratch.path) / kWordFolder;
    fs::create_directories(folder);
    for (const char* file : {kJapaneseWords, kEnglishWords}) {
        // A link into the build's data root must go, not be written through.
        fs::remove(folder / file);
        if (english || file != std::string(kEnglishWords)) {
            fs::copy_file(fs::path(QUILLOWBY_SOURCE_DIR) / kWordFolder / file, folder / file);
        }
    }
}

// The locale a player's system has, what the command line asks, whether the English remarks
// are there, and whether the game has to say that they are missing.
struct LanguageCase {
    const char* locale;
    std::string arguments;
    bool englishFile;
    bool fallsBack;
};

void PrintTo(const LanguageCase& language, std::ostream* out) {
    *out << "LC_ALL=" << language.locale << " quillowby " << language.arguments
         << (language.englishFile ? " (English remarks there)" : " (no English remarks)");
}

class AssistantLanguage : public testing::TestWithParam<LanguageCase> {};

TEST_P(AssistantLanguage, TheFirstStageOpensWithTheAssistantSpeakingInTheLanguageChosen) {
    TempFolder scratch;
    PutShippedWords(scratch, GetParam().englishFile);
    const EnvironmentVariable locale("LC_ALL", GetParam().locale);
    const GameRun run = RunGame("--start play --headless --uncapped --mute --frames 2 --trace '" +
                                    scratch.File("t.jsonl") + "' " + GetParam().arguments,
                                scratch);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<std::string> trace = ReadLines(scratch.File("t.jsonl"));
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(IntOf(trace.front(), "word"), 35) << trace.front();
    EXPECT_EQ(run.errors.find(kFallbackNotice) != std::string::npos, GetParam().fallsBack) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(AssistantWords, AssistantLanguage,
                         testing::Values(LanguageCase{"en_GB.UTF-8", "", false, true},
                                         LanguageCase{"en_GB.UTF-8", "--lang ja", false, false},
                                         LanguageCase{"ja_JP.UTF-8", "--lang en", false, true}));

} // namespace
