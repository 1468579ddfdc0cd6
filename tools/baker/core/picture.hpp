#pragma once

#include "tools/baker/core/canvas.hpp"

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// One texture file of the game as the baker makes it: where it goes, how big it is and the
// painter that draws it. Painters work in the picture's pixels, so one painter serves pictures of
// any size.
namespace Baker {

/// Draws a whole picture of width × height pixels on a transparent context.
using Painter = std::function<void(cairo_t* context, double width, double height)>;

struct Picture {
    /// Path under the game's data root, as the game names it.
    std::string path;
    int width = 0;
    int height = 0;
    Painter paint;
};

/// The picture painted on a fresh canvas.
std::unique_ptr<Canvas> Render(const Picture& picture);
/// Paints the picture and writes it under dataRoot; false with the reason on stderr.
bool Bake(const Picture& picture, const std::filesystem::path& dataRoot);

} // namespace Baker
