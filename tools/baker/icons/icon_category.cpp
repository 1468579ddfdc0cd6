#include "tools/baker/icons/icon_category.hpp"

#include "tools/baker/core/output_file.hpp"
#include "tools/baker/core/paper.hpp"
#include "tools/baker/core/shapes.hpp"

#include <algorithm>
#include <cairo-svg.h>
#include <iostream>
#include <regex>
#include <string>

namespace Baker {

namespace {

/// The icon files are named after the game's desktop id, as the menu entry names its icon.
constexpr const char* kIconName = QUILLOWBY_APP_ID;

/// The emblem is laid out on a square of this many units, whatever size it is painted at.
constexpr double kDesignSize = 256.0;
/// The dark edge of the paper, in design units; never thinner than kThinnestEdgePixels, so the
/// shapes still read apart at the smallest size.
constexpr double kEdgeWidth = 4.0;
constexpr double kThinnestEdgePixels = 1.6;
/// How far each sheet's shadow falls, in design units.
constexpr double kShadowOffset = 6.0;
/// How much lighter than its sheet a shine is. Shines are opaque: a see-through sheet would go
/// into the scalable icon as a group whose name changes with every surface the process made
/// before, and the bake would no longer repeat itself.
constexpr double kShineLightness = 0.4;
/// The grain of the pictures; the scalable icon is drawn without it, as plain vector shapes.
constexpr double kPictureGrain = 0.3;

/// Paints the emblem on a square of `size` pixels.
void PaintEmblem(cairo_t* context, double size, double grain) {
    cairo_save(context);
    const double scale = size / kDesignSize;
    cairo_scale(context, scale, scale);
    const double edge = std::max(kEdgeWidth, kThinnestEdgePixels / scale);
    const PaperStyle sheet{.edgeWidth = edge, .grain = grain, .shadowOffset = kShadowOffset};
    const PaperStyle shine{.edgeWidth = 0, .grain = 0};

    // The card the shapes lie on: the dusk sky of the first stage.
    RoundedRect(context, 14, 12, 222, 222, 46);
    FillPaper(context, Palette::kDuskPink, sheet);

    // The stick, upright on the left.
    RoundedRect(context, 44, 52, 50, 160, 16);
    FillPaper(context, Palette::kSky, sheet);
    cairo_rectangle(context, 56, 64, 9, 136);
    FillPaper(context, Lighter(Palette::kSky, kShineLightness), shine);

    // The triangle, standing on the card's lower edge beside the stick.
    Polygon(context, {{108, 212}, {222, 212}, {165, 114}});
    FillPaper(context, Palette::kMint, sheet);
    Polygon(context, {{132, 200}, {162, 136}, {150, 200}});
    FillPaper(context, Lighter(Palette::kMint, kShineLightness), shine);

    // The circle, up and to the right, partly over the triangle as a joined pair would be.
    CutCircle(context, 162, 84, 48, "icon circle", 0.01);
    FillPaper(context, Palette::kLemon, sheet);
    CutCircle(context, 148, 68, 13, "icon circle shine");
    FillPaper(context, Lighter(Palette::kLemon, kShineLightness), shine);
    cairo_restore(context);
}

cairo_status_t AppendSvgBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string ScalableIconBytes() {
    std::string bytes;
    cairo_surface_t* surface =
        cairo_svg_surface_create_for_stream(AppendSvgBytes, &bytes, kDesignSize, kDesignSize);
    cairo_t* context = cairo_create(surface);
    PaintEmblem(context, kDesignSize, 0.0);
    cairo_destroy(context);
    cairo_surface_finish(surface);
    const bool drawn = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!drawn) {
        return {};
    }
    // Cairo names the drawing's group after a count of every surface the process has made, which
    // differs from bake to bake; nothing refers to the name, so it is made fixed.
    return std::regex_replace(bytes, std::regex("<g id=\"surface[0-9]+\">"), "<g id=\"emblem\">");
}

bool BakeIcons(const std::filesystem::path& folder) {
    bool baked = true;
    for (const int size : kIconSizes) {
        baked = RenderIcon(size)->Save(folder / IconPicturePath(size)) && baked;
    }
    const std::string scalable = ScalableIconBytes();
    if (scalable.empty()) {
        std::cerr << "quillowby_baker: cannot draw the scalable icon\n";
        return false;
    }
    return WriteOutputFile(folder / ScalableIconPath(), scalable) && baked;
}

} // namespace

std::filesystem::path IconPicturePath(int size) {
    const std::string side = std::to_string(size);
    return std::filesystem::path("hicolor") / (side + "x" + side) / "apps" /
           (std::string(kIconName) + ".png");
}

std::filesystem::path ScalableIconPath() {
    return std::filesystem::path("hicolor/scalable/apps") / (std::string(kIconName) + ".svg");
}

std::unique_ptr<Canvas> RenderIcon(int size) {
    auto canvas = std::make_unique<Canvas>(size, size);
    PaintEmblem(canvas->Context(), size, kPictureGrain);
    return canvas;
}

Category IconCategory() {
    Category category;
    category.name = "icons";
    category.bake = BakeIcons;
    category.partOfDataRoot = false;
    category.sheetEntries = [] {
        std::vector<SheetEntry> entries;
        for (const int size : kIconSizes) {
            entries.push_back({"icon " + std::to_string(size), [size] { return RenderIcon(size); }});
        }
        return entries;
    };
    return category;
}

} // namespace Baker
