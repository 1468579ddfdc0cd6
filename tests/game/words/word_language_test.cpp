/*
 * Checks how the word language is chosen, from locale settings or from a name on the command line.
 * A table of settings runs through LanguageOfLocale, one test per row, and the last test goes from
 * real environment variables through LocaleOfEnvironment to a language.
 */
#include "game/words/word_language.hpp"
#include "tests/support/environment_variable.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace {

struct LocaleCase {
    LocaleSettings locale;
    WordLanguage language;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LocaleCase; a failing row then prints its settings.
void PrintTo(const LocaleCase& locale, std::ostream* out) {
    *out << "LC_ALL='" << locale.locale.all << "' LC_MESSAGES='" << locale.locale.messages << "' LANG='"
         << locale.locale.lang << "'";
}

class LocaleLanguage : public testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleLanguage, TheFirstSettingGivenDecidesAndOnlyJapaneseLocalesKeepJapanese) {
    EXPECT_EQ(LanguageOfLocale(GetParam().locale), GetParam().language);
}

// Empty counts as not given, and the order is LC_ALL, LC_MESSAGES, LANG: "C.UTF-8" in the first
// gives English although both others say ja_JP. All three empty gives Japanese.
INSTANTIATE_TEST_SUITE_P(
    WordLanguage, LocaleLanguage,
    testing::Values(LocaleCase{{"", "", ""}, WordLanguage::Japanese},
                    LocaleCase{{"", "", "ja_JP.UTF-8"}, WordLanguage::Japanese},
                    LocaleCase{{"", "", "en_GB.UTF-8"}, WordLanguage::English},
                    LocaleCase{{"", "", "C"}, WordLanguage::English},
                    LocaleCase{{"", "", "fr_FR.UTF-8"}, WordLanguage::English},
                    LocaleCase{{"", "ja_JP.UTF-8", "en_US.UTF-8"}, WordLanguage::Japanese},
                    LocaleCase{{"", "de_DE.UTF-8", "ja_JP.UTF-8"}, WordLanguage::English},
                    LocaleCase{{"C.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8"}, WordLanguage::English},
                    LocaleCase{{"ja_JP.eucJP", "en_US.UTF-8", ""}, WordLanguage::Japanese}));

TEST(WordLanguage, TheCommandLineNamesJapaneseOrEnglishAndNothingElse) {
    EXPECT_EQ(LanguageNamed("ja"), WordLanguage::Japanese);
    EXPECT_EQ(LanguageNamed("en"), WordLanguage::English);
    // Matching is exact: case, a region suffix or a trailing space is enough to turn a name down.
    for (const char* other : {"", "fr", "JA", "english", "ja_JP", "en "}) {
        EXPECT_EQ(LanguageNamed(other), std::nullopt) << "'" << other << "'";
    }
}

TEST(WordLanguage, TheLocaleIsReadFromTheEnvironmentAndUnsetReadsAsEmpty) {
    // LC_ALL outranks the other two, so a value from the machine running the test would decide the
    // result.
    const EnvironmentVariable all("LC_ALL", nullptr);
    const EnvironmentVariable messages("LC_MESSAGES", "ja_JP.UTF-8");
    const EnvironmentVariable lang("LANG", "en_GB.UTF-8");
    const LocaleSettings locale = LocaleOfEnvironment();
    EXPECT_EQ(locale.all, "");
    EXPECT_EQ(locale.messages, "ja_JP.UTF-8");
    EXPECT_EQ(locale.lang, "en_GB.UTF-8");
    EXPECT_EQ(LanguageOfLocale(locale), WordLanguage::Japanese);
}

} // namespace
