#include "engine/graphics/x_text_check.hpp"

#include <cctype>
#include <cstddef>
#include <cstdint>

namespace Karst::DirectX::XFile {
namespace {

/// "xof 0303txt 0032": the magic word, the version, the format, the size of a float.
constexpr std::size_t kHeaderBytes = 16;
constexpr std::string_view kMagic = "xof ";
constexpr std::size_t kFormatAt = 8;
constexpr std::string_view kTextFormat = "txt ";
constexpr std::string_view kMaterialList = "MeshMaterialList";

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool IsDelimiter(char c) {
    return c == ';' || c == ',' || c == '{' || c == '}';
}

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

/// Reads the text the way the importer's X reader does, so that a check made here sees what the
/// importer will see: words and delimiters, comments skipped at the start of a word, numbers
/// read character by character and followed by a separator.
class ImporterReading {
public:
    ImporterReading(std::string_view whole, std::size_t from) : text(whole), at(from) {}

    std::string_view NextWord() {
        SkipBlanksAndComments();
        const std::size_t start = at;
        if (at < text.size() && IsDelimiter(text[at])) {
            return text.substr(at++, 1);
        }
        while (at < text.size() && !IsBlank(text[at]) && !IsDelimiter(text[at])) {
            ++at;
        }
        return text.substr(start, at - start);
    }

    /// A whole number and its separator; nothing where the importer would give up on the file.
    std::optional<std::uint32_t> NextNumber() {
        SkipBlanksAndComments();
        const bool negative = at < text.size() && text[at] == '-';
        at += negative ? 1 : 0;
        if (at >= text.size() || !IsDigit(text[at])) {
            return std::nullopt;
        }
        std::uint32_t number = 0;
        for (; at < text.size() && IsDigit(text[at]); ++at) {
            number = number * 10 + static_cast<std::uint32_t>(text[at] - '0');
        }
        const std::string_view separator = NextWord();
        if (separator != ";" && separator != ",") {
            return std::nullopt;
        }
        return negative ? 0 - number : number;
    }

    /// Steps over one semicolon directly at the reading place, as the importer does after a
    /// material list's face numbers.
    void SkipSemicolonHere() {
        if (at < text.size() && text[at] == ';') {
            ++at;
        }
    }

    /// Steps over an object the importer does not know: up to its opening brace, then to the
    /// brace that closes it; false when the text ends first.
    bool SkipUnknownObject() {
        for (std::string_view word = NextWord(); word != "{"; word = NextWord()) {
            if (word.empty()) {
                return false;
            }
        }
        for (int open = 1; open > 0;) {
            const std::string_view word = NextWord();
            if (word.empty()) {
                return false;
            }
            open += word == "{" ? 1 : word == "}" ? -1 : 0;
        }
        return true;
    }

private:
    void SkipBlanksAndComments() {
        while (true) {
            while (at < text.size() && IsBlank(text[at])) {
                ++at;
            }
            const bool comment = at < text.size() && (text[at] == '#' || text.substr(at, 2) == "//");
            if (!comment) {
                return;
            }
            while (at < text.size() && text[at] != '\n' && text[at] != '\r') {
                ++at;
            }
            at += at < text.size() ? 1 : 0;
        }
    }

    std::string_view text;
    std::size_t at;
};

/// Whether the material list whose name ends at `from` gives its faces materials but holds
/// none, read as the importer reads it. A list the importer gives up on is no danger: the
/// whole file is refused then.
bool ListHoldsNoMaterialForItsFaces(std::string_view text, std::size_t from) {
    ImporterReading reading(text, from);
    const std::string_view nameOrBrace = reading.NextWord();
    if (nameOrBrace != "{" && reading.NextWord() != "{") {
        return false;
    }
    const std::optional<std::uint32_t> materials = reading.NextNumber();
    const std::optional<std::uint32_t> faceCount = materials ? reading.NextNumber() : std::nullopt;
    if (!faceCount) {
        return false;
    }
    for (std::uint32_t face = 0; face < *faceCount; ++face) {
        if (!reading.NextNumber()) {
            return false;
        }
    }
    reading.SkipSemicolonHere();
    while (true) {
        const std::string_view word = reading.NextWord();
        if (word.empty()) {
            return false;
        }
        if (word == "}") {
            return *faceCount > 0;
        }
        if (word == "{" || word == "Material") {
            return false;
        }
        if (word != ";" && !reading.SkipUnknownObject()) {
            return false;
        }
    }
}

/// The deepest the braces of the text nest, counting every brace, even in comments and names.
bool NestsDeeperThan(std::string_view text, int maxDepth) {
    int depth = 0;
    for (const char c : text) {
        depth += c == '{' ? 1 : c == '}' && depth > 0 ? -1 : 0;
        if (depth > maxDepth) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<std::string> FaultInXText(std::string_view text, int maxDepth) {
    if (text.size() < kHeaderBytes || text.substr(0, kMagic.size()) != kMagic) {
        return "is not an X file";
    }
    if (text.substr(kFormatAt, kTextFormat.size()) != kTextFormat) {
        return "is not a text X file";
    }
    if (NestsDeeperThan(text, maxDepth)) {
        return "nests its objects deeper than " + std::to_string(maxDepth);
    }
    // Every word is visited, inside comments and quoted names too: wherever the importer may
    // meet a material list, this scan meets it as well.
    for (std::size_t at = kHeaderBytes; at < text.size();) {
        while (at < text.size() && IsBlank(text[at])) {
            ++at;
        }
        std::size_t end = at;
        while (end < text.size() && !IsBlank(text[end]) && !IsDelimiter(text[end])) {
            ++end;
        }
        if (text.substr(at, end - at) == kMaterialList && ListHoldsNoMaterialForItsFaces(text, end)) {
            return "has a mesh whose material list holds no material";
        }
        at = end == at ? at + 1 : end;
    }
    return std::nullopt;
}

} // namespace Karst::DirectX::XFile
