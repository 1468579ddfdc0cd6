/*
 * Finds an installed font file for a language by asking fontconfig, and remembers what it said.
 * FindSystemFont looks up the language and family in a map under a lock and, on a miss, has
 * AskFontconfig build a pattern, take the closest font and check that it really has the language.
 * An empty answer is stored as well, so a font installed later in the run is not noticed for a
 * question already asked.
 */
#include "engine/platform/system_font_finder.hpp"

#include <fontconfig/fontconfig.h>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace Karst::Platform {
namespace {

struct ConfigDestroyer {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDestroyer {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct LangSetDestroyer {
    void operator()(FcLangSet* languages) const { FcLangSetDestroy(languages); }
};

// The result points into text, so it is valid only while that string lives unchanged.
const FcChar8* AsFc(const std::string& text) {
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

std::optional<FontLocation> AskFontconfig(const std::string& language, const std::string& familyName) {
    // A configuration of our own, destroyed afterwards, so nothing of it outlives the question.
    const std::unique_ptr<FcConfig, ConfigDestroyer> config(FcInitLoadConfigAndFonts());
    const std::unique_ptr<FcPattern, PatternDestroyer> pattern(FcPatternCreate());
    const std::unique_ptr<FcLangSet, LangSetDestroyer> languages(FcLangSetCreate());
    if (!config || !pattern || !languages) {
        return std::nullopt;
    }
    FcLangSetAdd(languages.get(), AsFc(language));
    FcPatternAddLangSet(pattern.get(), FC_LANG, languages.get());
    if (!familyName.empty()) {
        FcPatternAddString(pattern.get(), FC_FAMILY, AsFc(familyName));
    }
    // FcFontMatch expects a pattern that has been through both substitutions, the configuration's
    // rules first and then the defaults for whatever is still unset.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const std::unique_ptr<FcPattern, PatternDestroyer> match(
        FcFontMatch(config.get(), pattern.get(), &result));
    if (!match) {
        return std::nullopt;
    }
    // The best match is whatever comes closest, which need not have the language at all.
    FcLangSet* covered = nullptr;
    // covered belongs to match and must not be destroyed here. Only FcLangDifferentLang refuses
    // the font; one that has the language for another territory passes.
    if (FcPatternGetLangSet(match.get(), FC_LANG, 0, &covered) != FcResultMatch ||
        FcLangSetHasLang(covered, AsFc(language)) == FcLangDifferentLang) {
        return std::nullopt;
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
        return std::nullopt;
    }
    int faceIndex = 0;
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &faceIndex) != FcResultMatch) {
        faceIndex = 0;
    }
    // Copies the path into the result's string before match is destroyed, which would take file
    // with it.
    return FontLocation{reinterpret_cast<const char*>(file), faceIndex};
}

} // namespace

std::optional<FontLocation> FindSystemFont(const std::string& language, const std::string& familyName) {
    static std::mutex guard;
    static std::map<std::pair<std::string, std::string>, std::optional<FontLocation>> answers;
    const std::lock_guard<std::mutex> lock(guard);
    const auto key = std::make_pair(language, familyName);
    if (const auto known = answers.find(key); known != answers.end()) {
        return known->second;
    }
    return answers[key] = AskFontconfig(language, familyName);
}

} // namespace Karst::Platform
