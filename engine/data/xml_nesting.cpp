#include "engine/data/xml_nesting.hpp"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace {

/// Sections whose contents hold no tags, with what ends them.
struct Section {
    std::string_view open;
    std::string_view close;
};
constexpr Section kOpaqueSections[] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}, {"<!", ">"}};

/// Where the start tag opened at `at` ends (its '>'), stepping over quoted attribute values.
std::size_t EndOfTag(std::string_view text, std::size_t at) {
    char quote = '\0';
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (quote != '\0') {
            quote = c == quote ? '\0' : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return at;
        }
    }
    return text.size();
}

} // namespace

std::optional<int> LineNestedTooDeep(std::string_view text, int maxDepth) {
    int depth = 0;
    int line = 1;
    std::size_t at = 0;
    // Lines are counted up to each tag as it is reached, so the scan stays one pass.
    std::size_t counted = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(counted),
                                            text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
        counted = at;
        const std::string_view rest = text.substr(at);
        const auto section = std::find_if(std::begin(kOpaqueSections), std::end(kOpaqueSections),
                                          [&](const Section& s) { return rest.starts_with(s.open); });
        if (section != std::end(kOpaqueSections)) {
            const std::size_t end = text.find(section->close, at + section->open.size());
            at = end == std::string_view::npos ? text.size() : end + section->close.size();
            continue;
        }
        if (rest.starts_with("</")) {
            depth = std::max(depth - 1, 0);
            at += 2;
            continue;
        }
        const std::size_t end = EndOfTag(text, at + 1);
        const bool selfClosing = end < text.size() && text[end - 1] == '/';
        if (!selfClosing && ++depth > maxDepth) {
            return line;
        }
        at = end;
    }
    return std::nullopt;
}
