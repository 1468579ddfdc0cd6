/*
 * Copies the installed font into the game's data folder and writes a licence text beside it.
 * FontCategory hands BakeFont to the baker as the category's bake step; nothing is read or written
 * until that runs.
 */
#include "tools/baker/font/font_category.hpp"

#include "tools/baker/core/lettering.hpp"
#include "tools/baker/core/output_file.hpp"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>

namespace Baker {

namespace {

constexpr const char* kPackageCopyright = "/usr/share/doc/fonts-motoya-l-maruberi/copyright";
constexpr const char* kApacheLicence = "/usr/share/common-licenses/Apache-2.0";

// A file that cannot be opened gives an empty string, the same as an empty file, so callers test
// for empty.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

/// The package's copyright file and the full licence text it refers to.
std::string LicenceText() {
    std::string text =
        "The game's font Data/Font/mofuji.ttf is MTLmr3m.ttf (Motoya L Maruberi) from the Debian\n"
        "package fonts-motoya-l-maruberi, copied unchanged.\n\n";
    text += ReadFile(kPackageCopyright);
    const std::string apache = ReadFile(kApacheLicence);
    // The heading is added only when there is licence text to follow it.
    if (!apache.empty()) {
        text += "\n----- " + std::string(kApacheLicence) + " -----\n\n" + apache;
    }
    return text;
}

bool BakeFont(const std::filesystem::path& dataRoot) {
    const std::string font = ReadFile(kInstalledFontFile);
    if (font.empty()) {
        std::cerr << "quillowby_baker: cannot read " << kInstalledFontFile
                  << " (install fonts-motoya-l-maruberi: script/bootstrap does)\n";
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories((dataRoot / kGameFontPath).parent_path(), error);
    const bool fontWritten = WriteOutputFile(dataRoot / kGameFontPath, font);
    // The licence is written first in this expression so that a failed font write does not skip
    // it; success needs both.
    return WriteOutputFile(dataRoot / kGameFontLicencePath, LicenceText()) && fontWritten;
}

} // namespace

Category FontCategory() {
    Category category;
    category.name = "font";
    category.bake = BakeFont;
    // A font has no pictures to show, so the list is empty.
    category.sheetEntries = [] { return std::vector<SheetEntry>{}; };
    return category;
}

} // namespace Baker
