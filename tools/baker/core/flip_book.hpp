#pragma once

#include "tools/baker/core/canvas.hpp"

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A texture-animation folder as the game loads it: "TypeData.csv" names one sub-folder per
// sequence, each sub-folder's "AnimeData.csv" names its cels in order, and the cels lie beside it.
namespace Baker {

/// Draws one cel of width × height pixels; progress runs from 0 at the first cel to 1 at the last.
using CelPainter = std::function<void(cairo_t* context, double width, double height, double progress, int cel)>;

struct Sequence {
    /// The sub-folder's name (no blanks: the game reads names up to the first blank).
    std::string name;
    int width = 0;
    int height = 0;
    int cels = 1;
    CelPainter paint;
};

struct FlipBook {
    /// Folder under the game's data root, as the game names it.
    std::string folder;
    std::vector<Sequence> sequences;
};

/// The file name of a cel: "000.png", "001.png", …
std::string CelFileName(int cel);
/// The path of a cel under the data root, as the game assembles it.
std::string CelPath(const FlipBook& book, const Sequence& sequence, int cel);
/// Cel number cel of the sequence, painted on a fresh canvas.
std::unique_ptr<Canvas> RenderCel(const Sequence& sequence, int cel);
/// Writes the folder's two kinds of list and every cel under dataRoot; false with the reason on
/// stderr.
bool WriteFlipBook(const FlipBook& book, const std::filesystem::path& dataRoot);

} // namespace Baker
