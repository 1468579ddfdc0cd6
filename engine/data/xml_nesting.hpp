#pragma once

#include <optional>
#include <string_view>

// A guard in front of the XML parser, which recurses once per nested element: a placement or
// remarks file nested tens of thousands deep would overflow the stack. Real files nest three
// or four deep.

/// The deepest nesting of elements the game hands to the parser.
inline constexpr int kXmlNestingLimit = 256;

/// The line (from 1) where the first element deeper than maxDepth opens; nothing when the text
/// never nests deeper. A cheap scan of the tags that skips comments, CDATA, declarations and
/// quoted attribute values; it does not check that the text is well formed.
std::optional<int> LineNestedTooDeep(std::string_view text, int maxDepth = kXmlNestingLimit);
