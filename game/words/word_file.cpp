/*
 * Turns a language's XML file into word records whose ids are their places in the file.
 * LoadWordRecords picks the path, ReadWordFile checks and parses the text, and ReadEntry builds
 * each record through an EntryReader. Faults do not throw: they gather as lines in one problems
 * list passed down by reference, and TellOnce prints them at the end. A fault in the whole file
 * returns no records, while a fault inside an entry costs only that value or that remark.
 */
#include "game/words/word_file.hpp"

#include "engine/data/xml_nesting.hpp"
#include "engine/platform/text_file.hpp"

#include <charconv>
#include <iostream>
#include <optional>
#include <set>
#include <tinyxml.h>

namespace {

constexpr const char* kJapaneseWordFile =
    "Resource/XML/AssessmentFunctionPriority/assessment_function_priority.xml";
constexpr const char* kEnglishWordFile =
    "Resource/XML/AssessmentFunctionPriority/assessment_function_priority_en.xml";

constexpr const char* kRootName = "AssessmentData";
constexpr const char* kEntryName = "AssessmentFunctionPriority";
constexpr const char* kPriorityName = "Priority";
constexpr const char* kKarmaName = "Karma";
constexpr const char* kTextName = "WordsString";

std::string Tag(const char* name) {
    return std::string("<") + name + ">";
}

// Collects an entry's faults under the file's name and the entry's place.
class EntryReader final {
public:
    // Only references are kept, so the entry, the place text and the problem list must outlive the
    // reader.
    EntryReader(const TiXmlElement& entryElement, const std::string& where_,
                std::vector<std::string>& problems_)
        : entry(entryElement), where(where_), problems(problems_) {}

    /// The whole number of the first child named name; 0, with a problem, when it is missing or no
    /// whole number.
    std::int32_t WholeNumber(const char* name) {
        const TiXmlElement* child = entry.FirstChildElement(name);
        if (child == nullptr) {
            problems.push_back(where + " lacks " + Tag(name) + "; read as 0");
            return 0;
        }
        const std::string text = TextOf(*child);
        std::int32_t value = 0;
        // from_chars takes no leading plus sign and ignores the locale, and it reports a number
        // too large for 32 bits instead of wrapping it.
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Both tests are needed: failure catches text without digits, such as "abc", and overflow,
        // while "12x" parses as 12 and is caught only because end stops before the x.
        if (failure != std::errc() || end != text.data() + text.size()) {
            problems.push_back(where + " has " + Tag(name) + " '" + text + "', no whole number; read as 0");
            return 0;
        }
        return value;
    }

    /// The texts of the first child named name and of every later sibling of that name.
    std::vector<std::string> Texts(const char* name) const {
        std::vector<std::string> texts;
        // Other elements between two texts are skipped; with no such child the result is empty,
        // which ReadEntry treats as a fault.
        for (const TiXmlElement* child = entry.FirstChildElement(name); child != nullptr;
             child = child->NextSiblingElement(name)) {
            texts.push_back(TextOf(*child));
        }
        return texts;
    }

private:
    static std::string TextOf(const TiXmlElement& element) {
        const char* text = element.GetText();
        // GetText gives null for an empty element, and a std::string must not be built from null.
        // WholeNumber then reports the empty text as no number.
        return text != nullptr ? text : "";
    }

    const TiXmlElement& entry;
    const std::string& where;
    std::vector<std::string>& problems;
};

WordRecord ReadEntry(const TiXmlElement& entry, std::int32_t id, const std::string& where,
                     std::vector<std::string>& problems) {
    EntryReader reader(entry, where, problems);
    WordRecord record;
    record.id = id;
    record.priority = reader.WholeNumber(kPriorityName);
    record.karma = reader.WholeNumber(kKarmaName);
    record.texts = reader.Texts(kTextName);
    if (record.texts.empty()) {
        // With nothing to type the speaker would never finish, and the bubble would stay out.
        problems.push_back(where + " has no " + Tag(kTextName) + "; it is never said");
        // MarkCalledForWords passes over used records, so this one is never made pending, yet it
        // keeps its place and the ids after it do not shift.
        record.used = true;
    }
    return record;
}

/// Tells a file's problems on stderr, the first time they are found in this run: stages that
/// start again read the file again.
void TellOnce(const std::filesystem::path& file, const std::vector<std::string>& problems) {
    static std::set<std::string> told;
    // The empty test comes first, so a file without problems is not entered in the set and can
    // still be told about if a later read fails. Once told, a file stays silent even if its
    // problems change.
    if (problems.empty() || !told.insert(file.string()).second) {
        return;
    }
    for (const std::string& problem : problems) {
        std::cerr << "quillowby: " << problem << '\n';
    }
}

} // namespace

std::filesystem::path WordFilePath(WordLanguage language, const std::filesystem::path& dataRoot) {
    return dataRoot / (language == WordLanguage::English ? kEnglishWordFile : kJapaneseWordFile);
}

WordFileContents ReadWordFile(const std::filesystem::path& file) {
    WordFileContents contents;
    const std::string name = file.string();
    std::string problem;
    const std::optional<std::string> text = Karst::Platform::ReadTextFile(file, problem);
    if (!text) {
        contents.problems.push_back(name + ": the assistant's remarks cannot be read (the file " + problem +
                                    ")");
        return contents;
    }
    // Checked before parsing because TinyXML goes down into nested elements by recursion, and very
    // deep nesting could exhaust the stack.
    if (const std::optional<int> line = LineNestedTooDeep(*text)) {
        contents.problems.push_back(name + ":" + std::to_string(*line) +
                                    ": the assistant's remarks nest deeper than " +
                                    std::to_string(kXmlNestingLimit) + " elements");
        return contents;
    }
    TiXmlDocument document;
    // Naming the encoding keeps the parser from having to detect it from the file.
    document.Parse(text->c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error()) {
        contents.problems.push_back(name + ":" + std::to_string(document.ErrorRow()) +
                                    ": the assistant's remarks are not readable as XML (" +
                                    document.ErrorDesc() + ")");
        return contents;
    }
    const TiXmlElement* root = document.FirstChildElement(kRootName);
    if (root == nullptr) {
        contents.problems.push_back(name + ": no " + Tag(kRootName) + " element; the assistant says nothing");
        return contents;
    }
    // Stops at kWordCount, so further entries are left out without a problem line.
    for (const TiXmlElement* entry = root->FirstChildElement(kEntryName);
         entry != nullptr && contents.records.size() < kWordCount;
         entry = entry->NextSiblingElement(kEntryName)) {
        // The count before the push is the id: the first entry gets 0, the fiftieth 49. A faulty
        // entry is still pushed and so uses up its number.
        const auto id = static_cast<std::int32_t>(contents.records.size());
        const std::string where =
            name + ":" + std::to_string(entry->Row()) + ": remark " + std::to_string(id);
        contents.records.push_back(ReadEntry(*entry, id, where, contents.problems));
    }
    // A short file keeps the records it gave. A root without entries also lands here, so an empty
    // result has a problem line on this path too.
    if (contents.records.size() < kWordCount) {
        contents.problems.push_back(name + " holds " + std::to_string(contents.records.size()) +
                                    " remarks of " + std::to_string(kWordCount) +
                                    "; the missing ones are never said");
    }
    return contents;
}

std::vector<WordRecord> LoadWordRecords(WordLanguage language, const std::filesystem::path& dataRoot) {
    const std::filesystem::path file = WordFilePath(language, dataRoot);
    WordFileContents contents = ReadWordFile(file);
    // Only English falls back, so the call below goes one level deep at most: the Japanese call
    // cannot enter this branch.
    if (language == WordLanguage::English && contents.records.empty()) {
        // A file that gives no remarks always says why first.
        TellOnce(file, {contents.problems.front() + "; the assistant speaks Japanese"});
        return LoadWordRecords(WordLanguage::Japanese, dataRoot);
    }
    TellOnce(file, contents.problems);
    // The move is written out because a member of a local object is not moved by return on its
    // own.
    return std::move(contents.records);
}
