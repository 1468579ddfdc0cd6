/*
 * Parses the effect text in one forward run over its lines. The first word of a line is its
 * keyword, and a block keyword makes the reader take in the lines up to the closing mark. Stage
 * blocks go to the pass named last, so a pass line must come before them. The first error ends the
 * read with a message in the caller's log. Only after the last line is the whole checked for a
 * technique and for fragment stages.
 */
#include "engine/platform/effect_source.hpp"

#include <sstream>

namespace Karst::Platform {
namespace {

constexpr const char* kBlockOpen = "<<<";
constexpr const char* kBlockClose = ">>>";

// The carriage return counts as blank, so a closing mark is still recognised in text with CRLF
// line ends.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

class EffectReader final {
public:
    EffectReader(const std::string& text, std::string& log_) : input(text), log(log_) {}

    std::optional<EffectSource> Read() {
        EffectSource source;
        EffectPassSource* pass = nullptr;
        std::string line;
        while (NextLine(line)) {
            std::istringstream words(line);
            std::string keyword;
            words >> keyword;
            if (keyword.empty() || keyword.starts_with("//")) {
                continue;
            }
            if (keyword == "technique") {
                words >> source.technique;
            } else if (keyword == "pass") {
                int number = -1;
                if (!(words >> number) || number < 0 || source.passes.count(number) != 0) {
                    return Fail("a pass needs a new number of its own");
                }
                // Entries of a std::map stay in place when others are inserted, so the pointer
                // remains good while later passes are added.
                pass = &source.passes[number];
            } else if (keyword == "common" || keyword == "vertex" || keyword == "fragment") {
                std::string open;
                words >> open;
                if (open != kBlockOpen) {
                    return Fail("'" + keyword + "' must be followed by " + kBlockOpen);
                }
                std::string block;
                if (!ReadBlock(block)) {
                    return Fail("the block has no closing " + std::string(kBlockClose));
                }
                if (keyword == "common") {
                    source.common = block;
                } else if (pass == nullptr) {
                    return Fail("'" + keyword + "' outside a pass");
                } else {
                    (keyword == "vertex" ? pass->vertex : pass->fragment) = block;
                }
            } else {
                return Fail("unknown word '" + keyword + "'");
            }
        }
        if (source.technique.empty()) {
            return Fail("no technique");
        }
        for (const auto& [number, passSource] : source.passes) {
            if (passSource.fragment.empty()) {
                // A missing stage belongs to no single line; zero makes Fail leave out the line
                // prefix.
                lineNumber = 0;
                return Fail("pass " + std::to_string(number) + " has no fragment stage");
            }
        }
        return source;
    }

private:
    bool NextLine(std::string& line) {
        if (!std::getline(input, line)) {
            return false;
        }
        ++lineNumber;
        return true;
    }

    bool ReadBlock(std::string& block) {
        std::string line;
        while (NextLine(line)) {
            // The mark must stand alone on its line, blanks aside, so the same characters within a
            // line of GLSL do not end the block.
            if (Trim(line) == kBlockClose) {
                return true;
            }
            block += line;
            block += '\n';
        }
        return false;
    }

    std::nullopt_t Fail(const std::string& message) {
        log = (lineNumber > 0 ? std::to_string(lineNumber) + ": " : std::string()) + message;
        return std::nullopt;
    }

    std::istringstream input;
    std::string& log;
    int lineNumber = 0;
};

} // namespace

std::optional<EffectSource> ParseEffectSource(const std::string& text, std::string& log) {
    return EffectReader(text, log).Read();
}

} // namespace Karst::Platform
