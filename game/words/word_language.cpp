/*
 * Settles the language from a code or from locale variables. LocaleOfEnvironment only gathers the
 * variables, so LanguageOfLocale can decide from any values without touching the environment.
 */
#include "game/words/word_language.hpp"

#include <cstdlib>

namespace {

constexpr std::string_view kJapanesePrefix = "ja";

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    // getenv gives null for an unset variable, which must not reach the string's constructor.
    return value != nullptr ? value : "";
}

} // namespace

WordLanguage wordLanguage = WordLanguage::Japanese;

LocaleSettings LocaleOfEnvironment() {
    return {EnvironmentValue("LC_ALL"), EnvironmentValue("LC_MESSAGES"), EnvironmentValue("LANG")};
}

WordLanguage LanguageOfLocale(const LocaleSettings& locale) {
    // The first setting given wins, as it does for the system's own messages.
    for (const std::string* setting : {&locale.all, &locale.messages, &locale.lang}) {
        // Empty counts as unset: LC_ALL empty, LC_MESSAGES "en_US" and LANG "ja_JP" give English.
        if (!setting->empty()) {
            return setting->starts_with(kJapanesePrefix) ? WordLanguage::Japanese : WordLanguage::English;
        }
    }
    return WordLanguage::Japanese;
}

std::optional<WordLanguage> LanguageNamed(std::string_view code) {
    // Only the exact code matches, unlike the prefix test for locales: "ja_JP" gives nothing.
    if (code == "ja") {
        return WordLanguage::Japanese;
    }
    if (code == "en") {
        return WordLanguage::English;
    }
    return std::nullopt;
}
