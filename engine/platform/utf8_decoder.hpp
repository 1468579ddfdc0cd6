#pragma once

#include <string>
#include <string_view>

// Turns the game's UTF-8 text into characters for the font. The assistant's text is revealed
// a few bytes at a time, so a character cut in half is normal and is left out, not an error.
namespace Karst::Platform {

/// The characters of text; a malformed or cut-off byte sequence counts as no character.
std::u32string DecodeUtf8(std::string_view text);

} // namespace Karst::Platform
