/*
 * Decodes UTF-8 in one pass and drops whatever is not a well-formed character. DecodeUtf8 gets the
 * length and first bits from ReadLead, gathers the continuation bytes, and checks the finished
 * value before keeping it.
 */
#include "engine/platform/utf8_decoder.hpp"

#include <cstddef>

namespace Karst::Platform {
namespace {

constexpr char32_t kLargestCharacter = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;

/// How many bytes follow a lead byte, and the lead's own bits; nothing for a stray byte.
bool ReadLead(unsigned char lead, int& following, char32_t& bits) {
    if (lead < 0x80) {
        following = 0;
        bits = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        following = 1;
        bits = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        following = 2;
        bits = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        following = 3;
        bits = lead & 0x07u;
    } else {
        return false;
    }
    return true;
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

/// The smallest character that needs this many bytes; anything smaller is an overlong form.
char32_t SmallestFor(int following) {
    constexpr char32_t kSmallest[] = {0x0, 0x80, 0x800, 0x10000};
    return kSmallest[following];
}

} // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    // A character takes at least one byte, so the byte count is always room enough.
    characters.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        int following = 0;
        char32_t character = 0;
        if (!ReadLead(static_cast<unsigned char>(text[at]), following, character)) {
            ++at;
            continue;
        }
        std::size_t next = at + 1;
        bool whole = true;
        for (int i = 0; i < following; ++i, ++next) {
            if (next >= text.size() || !IsContinuation(static_cast<unsigned char>(text[next]))) {
                whole = false;
                break;
            }
            // Each continuation byte adds six low bits: E3 81 82 goes from 0x3 to 0xC1 to 0x3042.
            character = (character << 6) | (static_cast<unsigned char>(text[next]) & 0x3Fu);
        }
        // After a break, next is on the byte that did not fit, which is then tried as a lead: E3
        // 81 41 loses the cut character but still yields 0x41.
        at = next;
        // The length alone proves too little: C0 80 is complete, yet its value 0 is below 0x80, so
        // it is dropped.
        if (whole && character >= SmallestFor(following) && character <= kLargestCharacter &&
            (character < kFirstSurrogate || character > kLastSurrogate)) {
            characters.push_back(character);
        }
    }
    return characters;
}

} // namespace Karst::Platform
