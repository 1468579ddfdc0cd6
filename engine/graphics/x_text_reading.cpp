/*
 * Moves one reading place forward through X text and judges each value by the characters that
 * stand there. Each call starts where the one before it stopped, so callers must ask for values in
 * the order the file lists them. A call that fails does not return to where it began and may stop
 * partway through a value, so the same place cannot then be tried as another kind of value. The
 * text is only viewed, not copied, so it must outlive both the reader and the words it returns.
 */
#include "engine/graphics/x_text_reading.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

namespace Karst::DirectX::XFile {
namespace {

// The cast is needed because std::isspace is undefined for negative values, which bytes above 127
// become where char is signed.
bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool IsDelimiter(char c) {
    return c == ';' || c == ',' || c == '{' || c == '}';
}

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// lowerCase must already be in lower case, since only text is folded. The sizes are compared first
// because this form of std::equal takes no end for the second range and would read past a shorter
// one.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCase) {
    return text.size() == lowerCase.size() &&
           std::equal(text.begin(), text.end(), lowerCase.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

bool IsSeparator(std::string_view word) {
    return word == ";" || word == ",";
}

} // namespace

std::string_view XTextReading::NextWord() {
    SkipBlanksAndComments();
    return NextWordEvenInComments();
}

std::string_view XTextReading::NextWordEvenInComments() {
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
    const std::size_t start = at;
    if (at < text.size() && IsDelimiter(text[at])) {
        return text.substr(at++, 1);
    }
    // Only a blank or a delimiter ends a word, so a comment mark inside one belongs to it: "a//b"
    // is one word, while "Mesh{" gives "Mesh" and then "{".
    while (at < text.size() && !IsBlank(text[at]) && !IsDelimiter(text[at])) {
        ++at;
    }
    return text.substr(start, at - start);
}

// The digits are gathered in unsigned arithmetic, which wraps at 2^32: "4294967296;" reads as 0
// and "-1;" as 4294967295. A caller's range check sees the wrapped value.
std::optional<std::uint32_t> XTextReading::NextNumber() {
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
    // Blanks may stand before the separator but nothing else may: "12 ;" passes, while "12}" and
    // "1.5;" give nothing.
    if (!IsSeparator(NextWord())) {
        return std::nullopt;
    }
    return negative ? 0 - number : number;
}

bool XTextReading::SkipReal() {
    SkipBlanksAndComments();
    // The importer's own words for numbers that are none, from exporters that wrote them; it
    // steps nine characters past the shorter one too.
    constexpr std::pair<std::string_view, std::size_t> kSpecialWords[] = {
        {"-1.#IND00", 9}, {"1.#IND00", 9}, {"1.#QNAN0", 8}};
    for (const auto& [word, length] : kSpecialWords) {
        if (text.substr(at, word.size()) == word) {
            at += length;
            return IsSeparator(NextWord());
        }
    }
    // The sign is taken only after the special words have been tried, because one of them begins
    // with its own minus.
    at += at < text.size() && (text[at] == '-' || text[at] == '+') ? 1 : 0;
    for (const std::string_view word : {std::string_view("nan"), std::string_view("inf")}) {
        if (EqualsIgnoringCase(text.substr(at, word.size()), word)) {
            at += word.size();
            at += word == "inf" && EqualsIgnoringCase(text.substr(at, 5), "inity") ? 5 : 0;
            return IsSeparator(NextWord());
        }
    }
    // A comma followed by a digit is a decimal point to the importer: "1,5" is one number.
    const auto decimalPointHere = [this] {
        return at + 1 < text.size() && (text[at] == '.' || text[at] == ',') && IsDigit(text[at + 1]);
    };
    // Digits before the point may be missing, as in ".5". Blanks decide how a list is split:
    // "1,2,3;" is two reals, 1.2 and 3, while "1, 2;" is also two, 1 and 2, because no digit
    // directly follows the comma.
    if (!decimalPointHere() && !SkipDigits()) {
        return false;
    }
    if (decimalPointHere()) {
        ++at;
        SkipDigits();
    } else if (at < text.size() && text[at] == '.') {
        // A point without a digit after it, as in "2.;", still belongs to the number; a comma
        // there is left to serve as the separator.
        ++at;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        at += at < text.size() && (text[at] == '-' || text[at] == '+') ? 1 : 0;
        if (!SkipDigits()) {
            return false;
        }
    }
    return IsSeparator(NextWord());
}

bool XTextReading::SkipReals(int count) {
    for (int i = 0; i < count; ++i) {
        if (!SkipReal()) {
            return false;
        }
    }
    // In "1;2;3;;" the three reals take the first three semicolons and this step takes the last.
    SkipOptionalSeparator();
    return true;
}

bool XTextReading::SkipQuotedName() {
    SkipBlanksAndComments();
    if (at >= text.size() || text[at] != '"') {
        return false;
    }
    // The search looks for nothing but the closing quote, so braces, semicolons and comment marks
    // inside the name have no effect.
    const std::size_t closing = text.find('"', at + 1);
    if (closing == std::string_view::npos || closing + 1 >= text.size() || text[closing + 1] != ';') {
        return false;
    }
    at = closing + 2;
    return true;
}

void XTextReading::SkipOptionalSeparator() {
    SkipBlanksAndComments();
    if (at < text.size() && (text[at] == ';' || text[at] == ',')) {
        ++at;
    }
}

void XTextReading::SkipSemicolonHere() {
    if (at < text.size() && text[at] == ';') {
        ++at;
    }
}

bool XTextReading::SkipHead() {
    const std::string_view nameOrBrace = NextWord();
    // The second word is read only when the first is not the brace; otherwise the object's first
    // value would be swallowed.
    return nameOrBrace == "{" || NextWord() == "{";
}

bool XTextReading::SkipUnknownObject() {
    for (std::string_view word = NextWord(); word != "{"; word = NextWord()) {
        if (word.empty()) {
            return false;
        }
    }
    // Counts open braces instead of recursing, so deep nesting costs no stack: "{ a { b } }" takes
    // the count through 1, 2, 1 and 0.
    for (int open = 1; open > 0;) {
        const std::string_view word = NextWord();
        if (word.empty()) {
            return false;
        }
        open += word == "{" ? 1 : word == "}" ? -1 : 0;
    }
    return true;
}

void XTextReading::SkipBlanksAndComments() {
    // Repeats because a comment may be followed by blanks and then another comment. A carriage
    // return or a line feed ends a comment; when both are present, the blank loop takes the
    // second.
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

bool XTextReading::SkipDigits() {
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    return at > start;
}

} // namespace Karst::DirectX::XFile
