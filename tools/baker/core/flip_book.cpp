/*
 * Writes a flip book as the lists and cel pictures the game loads. The lists and the picture paths
 * both take their file names from CelFileName, so they cannot drift apart.
 */
#include "tools/baker/core/flip_book.hpp"

#include "tools/baker/core/output_file.hpp"

#include <cstdio>

namespace Baker {

namespace {

std::string SequenceList(const FlipBook& book) {
    std::string text = "Name\nstring\n";
    for (const Sequence& sequence : book.sequences) {
        text += sequence.name + "\n";
    }
    return text;
}

std::string CelList(const Sequence& sequence) {
    std::string text = "File\nstring\n";
    for (int cel = 0; cel < sequence.cels; ++cel) {
        text += CelFileName(cel) + "\n";
    }
    return text;
}

} // namespace

std::string CelFileName(int cel) {
    char name[16];
    // Three digits are a minimum: cel 7 gives "007.png", cel 1000 gives "1000.png".
    std::snprintf(name, sizeof name, "%03d.png", cel);
    return name;
}

std::string CelPath(const FlipBook& book, const Sequence& sequence, int cel) {
    return book.folder + "/" + sequence.name + "/" + CelFileName(cel);
}

std::unique_ptr<Canvas> RenderCel(const Sequence& sequence, int cel) {
    auto canvas = std::make_unique<Canvas>(sequence.width, sequence.height);
    // Dividing by one less than the count makes the last cel exactly 1: five cels give 0, 0.25,
    // 0.5, 0.75 and 1. A single cel gets 0 instead of a division by zero.
    const double progress = sequence.cels > 1 ? static_cast<double>(cel) / (sequence.cels - 1) : 0.0;
    cairo_save(canvas->Context());
    sequence.paint(canvas->Context(), sequence.width, sequence.height, progress, cel);
    cairo_restore(canvas->Context());
    return canvas;
}

bool WriteFlipBook(const FlipBook& book, const std::filesystem::path& dataRoot) {
    const std::filesystem::path folder = dataRoot / book.folder;
    bool written = WriteOutputFile(folder / "TypeData.csv", SequenceList(book));
    for (const Sequence& sequence : book.sequences) {
        // Writing before testing written lets the remaining files be made after a failure.
        written = WriteOutputFile(folder / sequence.name / "AnimeData.csv", CelList(sequence)) && written;
        for (int cel = 0; cel < sequence.cels; ++cel) {
            written = RenderCel(sequence, cel)->Save(dataRoot / CelPath(book, sequence, cel)) && written;
        }
    }
    return written;
}

} // namespace Baker
