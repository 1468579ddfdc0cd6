/*
 * Checks the baked icon by sampling its pixels and by baking it twice. PixelAt reads a colour from
 * the cairo surface, NearestPaper turns it into the name of the closest palette colour, and the
 * first test compares that name with the shape expected at each place, for each size. The second
 * test compares the files of two bakes and makes sure the scalable icon is drawn as shapes.
 */
#include "tests/support/temp_folder.hpp"
#include "tools/baker/core/paper.hpp"
#include "tools/baker/icons/icon_category.hpp"

#include <cairo.h>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

/// One pixel of a painted picture, unpremultiplied, components 0 to 1.
struct Pixel {
    double r;
    double g;
    double b;
    double alpha;
};

// Reads one 32-bit pixel, taking the canvas to be ARGB with colours premultiplied by alpha, as
// cairo stores it. Fractional coordinates are cut to whole pixels and not checked against the
// size, so they must lie inside the canvas.
Pixel PixelAt(const Baker::Canvas& canvas, double x, double y) {
    cairo_surface_t* surface = canvas.Surface();
    // Cairo needs pending drawing flushed before the pixels are read directly.
    cairo_surface_flush(surface);
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + static_cast<int>(y) * cairo_image_surface_get_stride(surface);
    const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[static_cast<int>(x)];
    const double alpha = ((argb >> 24) & 0xff) / 255.0;
    if (alpha == 0.0) {
        return {0, 0, 0, 0};
    }
    // Dividing by alpha undoes the premultiplying: red 64 at alpha 128 comes back as 0.5. A clear
    // pixel has already returned, as it would divide by zero.
    const auto channel = [&](int shift) { return ((argb >> shift) & 0xff) / 255.0 / alpha; };
    return {channel(16), channel(8), channel(0), alpha};
}

// The squared distance, with alpha left out; it is good for ranking colours, not as a length.
double Distance(const Pixel& pixel, Baker::Rgb colour) {
    const double dr = pixel.r - colour.r;
    const double dg = pixel.g - colour.g;
    const double db = pixel.b - colour.b;
    return dr * dr + dg * dg + db * db;
}

/// Which of the emblem's colours the pixel is nearest to.
std::string NearestPaper(const Pixel& pixel) {
    // The names must match those in the places table of the icon test. On a tie the earlier entry
    // stays, as only a smaller distance replaces it.
    const std::pair<const char*, Baker::Rgb> papers[] = {{"card", Baker::Palette::kDuskPink},
                                                         {"stick", Baker::Palette::kSky},
                                                         {"triangle", Baker::Palette::kMint},
                                                         {"circle", Baker::Palette::kLemon}};
    std::string nearest;
    double best = std::numeric_limits<double>::max();
    for (const auto& [name, colour] : papers) {
        if (Distance(pixel, colour) < best) {
            best = Distance(pixel, colour);
            nearest = name;
        }
    }
    return nearest;
}

TEST(Icon, EverySizeShowsTheThreeMaterialsOnTheCardWithClearCorners) {
    // Places on a 256-unit square: each lies well inside its shape, away from edges and shines.
    const std::pair<const char*, std::pair<double, double>> places[] = {
        {"card", {118, 40}}, {"stick", {74, 150}}, {"triangle", {168, 186}}, {"circle", {176, 96}}};
    for (const int size : Baker::kIconSizes) {
        SCOPED_TRACE(size);
        const auto icon = Baker::RenderIcon(size);
        ASSERT_EQ(icon->Width(), size);
        ASSERT_EQ(icon->Height(), size);
        EXPECT_EQ(PixelAt(*icon, 0, 0).alpha, 0.0);
        EXPECT_EQ(PixelAt(*icon, size - 1, 0).alpha, 0.0);
        // Places are scaled from the 256-unit square: at size 64 the stick's 74, 150 becomes 18.5,
        // 37.5 and is read at pixel 18, 37.
        const double scale = size / 256.0;
        for (const auto& [paper, place] : places) {
            SCOPED_TRACE(paper);
            const Pixel pixel = PixelAt(*icon, place.first * scale, place.second * scale);
            EXPECT_EQ(pixel.alpha, 1.0);
            EXPECT_EQ(NearestPaper(pixel), paper);
        }
    }
}

TEST(Icon, TheBakeWritesEachPictureAndAVectorDrawingTheSameWayTwice) {
    TempFolder first;
    TempFolder second;
    ASSERT_TRUE(Baker::IconCategory().bake(first.path));
    ASSERT_TRUE(Baker::IconCategory().bake(second.path));
    for (const int size : Baker::kIconSizes) {
        SCOPED_TRACE(size);
        const std::string picture = ReadWholeFile(first.path / Baker::IconPicturePath(size));
        EXPECT_EQ(picture, Baker::RenderIcon(size)->PngBytes());
        EXPECT_EQ(picture, ReadWholeFile(second.path / Baker::IconPicturePath(size)));
    }
    const std::string drawing = ReadWholeFile(first.path / Baker::ScalableIconPath());
    EXPECT_NE(drawing.find("<svg"), std::string::npos);
    EXPECT_EQ(drawing.find("<image"), std::string::npos)
        << "the scalable icon should be shapes, not a picture";
    EXPECT_EQ(drawing, ReadWholeFile(second.path / Baker::ScalableIconPath()));
}

} // namespace
