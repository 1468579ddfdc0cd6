#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// Reading X text the way the model importer's X reader does, so that a check made before the
// importer sees what the importer will see: words and delimiters, comments skipped at the start
// of a word, numbers read character by character and followed by a separator.
namespace Karst::DirectX::XFile {

class XTextReading {
public:
    XTextReading(std::string_view whole, std::size_t from) : text(whole), at(from) {}

    /// The next word or delimiter ("{", "}", ";", ","); empty at the end of the text.
    std::string_view NextWord();
    /// As NextWord, but comments are read as words too.
    std::string_view NextWordEvenInComments();
    /// Where the reading has come to.
    std::size_t Place() const { return at; }
    /// A whole number and its separator; nothing where the importer would give up on the file.
    std::optional<std::uint32_t> NextNumber();
    /// A real number ("-0.5", "2", "1,5", "1.0e-3", "nan", ...) and its separator, stepped over
    /// as far as the importer steps; false where the importer would give up.
    bool SkipReal();
    /// Reals each followed by a separator, then one optional separator more, as the importer
    /// reads vectors and colours.
    bool SkipReals(int count);
    /// A quoted name followed directly by a semicolon.
    bool SkipQuotedName();
    /// Steps over a separator after blanks and comments, if one follows.
    void SkipOptionalSeparator();
    /// Steps over a semicolon directly at the reading place, as the importer does after a
    /// material list's face numbers.
    void SkipSemicolonHere();
    /// Steps over an object's head: an optional name and the opening brace.
    bool SkipHead();
    /// Steps over an object the importer does not know: up to its opening brace, then to the
    /// brace that closes it; false when the text ends first.
    bool SkipUnknownObject();

private:
    void SkipBlanksAndComments();
    bool SkipDigits();

    std::string_view text;
    std::size_t at;
};

} // namespace Karst::DirectX::XFile
