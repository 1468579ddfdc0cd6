/*
 * Runs a picture's painter on a fresh canvas, which Bake then saves under the data root.
 */
#include "tools/baker/core/picture.hpp"

namespace Baker {

std::unique_ptr<Canvas> Render(const Picture& picture) {
    auto canvas = std::make_unique<Canvas>(picture.width, picture.height);
    // Keeps the painter's transform and clip off the returned canvas.
    cairo_save(canvas->Context());
    picture.paint(canvas->Context(), picture.width, picture.height);
    cairo_restore(canvas->Context());
    return canvas;
}

bool Bake(const Picture& picture, const std::filesystem::path& dataRoot) {
    return Render(picture)->Save(dataRoot / picture.path);
}

} // namespace Baker
