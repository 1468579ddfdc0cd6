/*
 * Lays the entries out on pages of 24 cells, six across and four down, and saves each page as its
 * own PNG. WriteContactSheet opens a page, DrawEntry renders each picture and sets it on its
 * checkerboard with a label below, and ContactSheetPage names the file. Pictures are rendered one
 * at a time and released once drawn.
 */
#include "tools/baker/core/contact_sheet.hpp"

#include "tools/baker/core/lettering.hpp"

#include <algorithm>
#include <iostream>
#include <string>

namespace Baker {

namespace {

constexpr int kColumns = 6;
constexpr int kRows = 4;
constexpr int kCellSize = 256;
constexpr int kLabelHeight = 26;
constexpr int kMargin = 12;
constexpr int kChecker = 16;
constexpr int kPageWidth = kColumns * (kCellSize + kMargin) + kMargin;
// With these sizes a page is 1620 by 1188 pixels.
constexpr int kPageHeight = kRows * (kCellSize + kLabelHeight + kMargin) + kMargin;

void Checkerboard(cairo_t* context, double x, double y) {
    // The square size must divide the cell size evenly, or a strip of the cell stays bare.
    for (int row = 0; row < kCellSize / kChecker; ++row) {
        for (int column = 0; column < kCellSize / kChecker; ++column) {
            const double shade = (row + column) % 2 == 0 ? 0.80 : 0.62;
            cairo_set_source_rgb(context, shade, shade, shade);
            cairo_rectangle(context, x + column * kChecker, y + row * kChecker, kChecker, kChecker);
            cairo_fill(context);
        }
    }
}

void PlacePicture(cairo_t* context, const Canvas& picture, double x, double y) {
    // Pictures are shrunk to fit but never enlarged: 512 by 128 becomes 256 by 64, centred with 96
    // pixels free above and below.
    const double scale = std::min(1.0, static_cast<double>(kCellSize) / std::max(picture.Width(), picture.Height()));
    const double width = picture.Width() * scale;
    const double height = picture.Height() * scale;
    cairo_save(context);
    cairo_translate(context, x + (kCellSize - width) * 0.5, y + (kCellSize - height) * 0.5);
    cairo_scale(context, scale, scale);
    cairo_set_source_surface(context, picture.Surface(), 0, 0);
    // The filter belongs to the current source, so it has to be set after the source.
    cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_GOOD);
    cairo_paint(context);
    cairo_restore(context);
}

void Label(cairo_t* context, const std::string& text, double x, double y) {
    LetterStyle style;
    style.size = 13;
    style.fill = Rgb{0.1, 0.1, 0.1};
    DrawCentredText(context, text, x + kCellSize * 0.5, y + kLabelHeight * 0.5, style, kCellSize);
}

void DrawEntry(cairo_t* context, const SheetEntry& entry, int slot) {
    // Slot 8 is column 2 of row 1, which puts its corner at 548, 306.
    const double x = kMargin + (slot % kColumns) * (kCellSize + kMargin);
    const double y = kMargin + (slot / kColumns) * (kCellSize + kLabelHeight + kMargin);
    Checkerboard(context, x, y);
    const auto picture = entry.render();
    PlacePicture(context, *picture, x, y);
    Label(context, entry.label + " " + std::to_string(picture->Width()) + "x" + std::to_string(picture->Height()),
          x, y + kCellSize);
}

} // namespace

std::filesystem::path ContactSheetPage(const std::filesystem::path& file, int page) {
    if (page <= 1) {
        return file;
    }
    std::filesystem::path named = file;
    // Page 2 of "sheet.png" becomes "sheet-2.png" in the same folder.
    named.replace_filename(file.stem().string() + "-" + std::to_string(page) + file.extension().string());
    return named;
}

bool WriteContactSheet(const std::vector<SheetEntry>& entries, const std::filesystem::path& file) {
    constexpr std::size_t kPerPage = kColumns * kRows;
    bool written = true;
    // Fifty entries make pages of 24, 24 and 2; no entries make no page and still return true.
    for (std::size_t first = 0, page = 1; first < entries.size(); first += kPerPage, ++page) {
        Canvas sheet(kPageWidth, kPageHeight);
        cairo_set_source_rgb(sheet.Context(), 0.97, 0.97, 0.95);
        cairo_paint(sheet.Context());
        const std::size_t last = std::min(entries.size(), first + kPerPage);
        for (std::size_t i = first; i < last; ++i) {
            DrawEntry(sheet.Context(), entries[i], static_cast<int>(i - first));
        }
        const auto pageFile = ContactSheetPage(file, static_cast<int>(page));
        // Save comes first in the expression, so a failed page does not stop the later ones from
        // being written.
        written = sheet.Save(pageFile) && written;
        std::cout << "contact sheet: " << pageFile.string() << '\n';
    }
    return written;
}

} // namespace Baker
