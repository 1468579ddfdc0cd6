#pragma once

#include "game/word_record.hpp"
#include "game/words/word_language.hpp"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// The assistant's remarks as the game ships them: one XML file per language, each entry a
// remark with its karma and the texts said one after another. The game's events name the
// remarks by their place in the file, so both languages keep the same order. Bad files never
// stop the game: what cannot be read is told on stderr and the assistant says less, or nothing.

/// The remarks of a game; the events name them 0 to 49.
inline constexpr std::size_t kWordCount = 50;

/// Where the remarks in language lie under dataRoot (relative to the working folder when empty).
std::filesystem::path WordFilePath(WordLanguage language, const std::filesystem::path& dataRoot = {});

/// What one word file gave.
struct WordFileContents {
    /// The first kWordCount entries in file order, their ids their places; pending and used clear,
    /// except that an entry without texts is marked used, so it is never said.
    std::vector<WordRecord> records;
    /// One line per fault found, each naming the file; empty for a sound file.
    std::vector<std::string> problems;
};

/// Reads the remarks of file: the "AssessmentFunctionPriority" entries of its "AssessmentData"
/// element, each with "Priority", "Karma" and its "WordsString" texts kept byte for byte.
WordFileContents ReadWordFile(const std::filesystem::path& file);

/// The remarks in language, read from under dataRoot, their problems told on stderr once per
/// file and run. English that gives no remarks is replaced by the Japanese ones, with one line
/// saying why.
std::vector<WordRecord> LoadWordRecords(WordLanguage language, const std::filesystem::path& dataRoot = {});
