#pragma once

#include <optional>
#include <string>
#include <string_view>

// The language the assistant speaks in: Japanese, its own, or English for players whose system
// speaks something else. Chosen once at start, from the command line or else the locale.

enum class WordLanguage { Japanese, English };

/// The locale settings that name the language of messages, as the environment gives them; an
/// unset variable is empty.
struct LocaleSettings {
    std::string all;      ///< LC_ALL
    std::string messages; ///< LC_MESSAGES
    std::string lang;     ///< LANG
};

/// The locale settings of this process's environment.
LocaleSettings LocaleOfEnvironment();

/// The language of the first setting that is not empty, in the order LC_ALL, LC_MESSAGES, LANG:
/// Japanese when it starts with "ja", English otherwise; Japanese when none is set.
WordLanguage LanguageOfLocale(const LocaleSettings& locale);

/// The language a command line names: "ja" or "en"; nothing for any other text.
std::optional<WordLanguage> LanguageNamed(std::string_view code);

/// The assistant's language for this run; Japanese until the start of the game chooses.
extern WordLanguage wordLanguage;
