#include "engine/graphics/x_text_check.hpp"

#include <cctype>
#include <cstddef>
#include <vector>

namespace Karst::DirectX::XFile {
namespace {

/// "xof 0303txt 0032": the magic word, the version, the format, the size of a float.
constexpr std::size_t kHeaderBytes = 16;
constexpr std::string_view kMagic = "xof ";
constexpr std::size_t kFormatAt = 8;
constexpr std::string_view kTextFormat = "txt ";
constexpr std::string_view kMaterialList = "MeshMaterialList";
constexpr std::string_view kMaterial = "Material";

/// An object whose braces are open, and for a material list whether a material came inside.
struct OpenObject {
    bool isMaterialList = false;
    bool hasMaterial = false;
};

bool IsWordCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

/// Where the comment or quoted name starting at `at` ends (the index after it), or `at` itself
/// when none starts there.
std::size_t SkipOpaque(std::string_view text, std::size_t at) {
    const bool lineComment = text[at] == '#' || text.substr(at, 2) == "//";
    if (lineComment) {
        const std::size_t end = text.find('\n', at);
        return end == std::string_view::npos ? text.size() : end;
    }
    if (text[at] == '"') {
        const std::size_t end = text.find('"', at + 1);
        return end == std::string_view::npos ? text.size() : end + 1;
    }
    return at;
}

} // namespace

std::optional<std::string> FaultInXText(std::string_view text, int maxDepth) {
    if (text.size() < kHeaderBytes || text.substr(0, kMagic.size()) != kMagic) {
        return "is not an X file";
    }
    if (text.substr(kFormatAt, kTextFormat.size()) != kTextFormat) {
        return "is not a text X file";
    }
    std::vector<OpenObject> open;
    // An object's kind is the first word since the last separator: "Material" in
    // "Material Red {", nothing in a reference such as "{Red}".
    std::string_view kind;
    bool kindClosed = false;
    for (std::size_t at = kHeaderBytes; at < text.size();) {
        if (const std::size_t after = SkipOpaque(text, at); after != at) {
            at = after;
            continue;
        }
        const char c = text[at];
        if (IsWordCharacter(c)) {
            std::size_t end = at;
            while (end < text.size() && IsWordCharacter(text[end])) {
                ++end;
            }
            if (!kindClosed) {
                kind = text.substr(at, end - at);
                kindClosed = true;
            }
            at = end;
            continue;
        }
        if (c == '{') {
            if (static_cast<int>(open.size()) >= maxDepth) {
                return "nests its objects deeper than " + std::to_string(maxDepth);
            }
            if (!open.empty() && open.back().isMaterialList && (kind.empty() || kind == kMaterial)) {
                open.back().hasMaterial = true;
            }
            open.push_back({.isMaterialList = kind == kMaterialList});
        } else if (c == '}' && !open.empty()) {
            if (open.back().isMaterialList && !open.back().hasMaterial) {
                return "has a mesh whose material list holds no material";
            }
            open.pop_back();
        }
        if (c == '{' || c == '}' || c == ';' || c == ',') {
            kind = {};
            kindClosed = false;
        }
        ++at;
    }
    return std::nullopt;
}

} // namespace Karst::DirectX::XFile
