/*
 * Checks the baker's PNG encoder against cairo's own PNG writer by loading both results through
 * the game's loader. One painting goes through both writers, each result is written to a scratch
 * folder, and the decoded pixels must match. Further tests encode one surface twice and offer a
 * surface format the encoder refuses.
 */
#include "engine/platform/png_file.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/baker/core/canvas.hpp"
#include "tools/baker/core/png_encoding.hpp"

#include <cairo.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// Cairo may deliver one picture in several calls, so each piece is appended to the string behind
// closure; a status other than success would stop the writing.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

/// The picture as the game reads it, from PNG bytes written to a file of the folder.
Karst::Platform::Image DecodedByTheGame(const std::string& bytes, const TempFolder& folder,
                                        const std::string& name) {
    const auto file = folder.path / name;
    // The unnamed stream closes at the end of this statement, so the whole file is on disk before
    // LoadPng opens it.
    std::ofstream(file, std::ios::binary) << bytes;
    Karst::Platform::Image image;
    EXPECT_TRUE(Karst::Platform::LoadPng(file.string(), image)) << name;
    return image;
}

/// Every alpha from clear to opaque over colours that premultiplying rounds unevenly, with a
/// fully clear corner: the cases where undoing the premultiplication can go wrong.
void PaintTranslucentGradients(cairo_t* context, int width, int height) {
    cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, width, 0);
    cairo_pattern_add_color_stop_rgba(across, 0.0, 0.9, 0.13, 0.41, 0.0);
    cairo_pattern_add_color_stop_rgba(across, 1.0, 0.07, 0.77, 0.98, 1.0);
    cairo_rectangle(context, 0, 0, width, height * 0.75);
    cairo_set_source(context, across);
    cairo_fill(context);
    cairo_pattern_destroy(across);
    // The angle 6.3 just passes a full turn (about 6.283). At height 64 the gradient ends at row
    // 48 and the disc reaches about 51, so it also blends over unpainted canvas.
    cairo_arc(context, width * 0.6, height * 0.5, height * 0.3, 0, 6.3);
    cairo_set_source_rgba(context, 0.33, 0.5, 0.01, 0.37);
    cairo_fill(context);
}

/// PNG colour types: the byte after the header's size and bit depth.
constexpr std::size_t kColourTypeAt = 25;
constexpr char kRgb = 2;
constexpr char kRgba = 6;

TEST(PngEncoding, TheGameReadsEveryPixelAsFromTheDrawingLibrarysOwnWriter) {
    TempFolder folder;
    struct Painting {
        const char* name;
        bool translucent;
        char colourType;
    };
    for (const Painting painting : {Painting{"translucent", true, kRgba}, Painting{"opaque", false, kRgb}}) {
        Baker::Canvas canvas(300, 64);
        // Over an opaque ground the translucent shapes leave alpha full everywhere, which is why
        // this painting expects a file without an alpha channel.
        if (!painting.translucent) {
            cairo_set_source_rgb(canvas.Context(), 0.2, 0.4, 0.6);
            cairo_paint(canvas.Context());
        }
        PaintTranslucentGradients(canvas.Context(), canvas.Width(), canvas.Height());
        cairo_surface_flush(canvas.Surface());
        std::string reference;
        ASSERT_EQ(cairo_surface_write_to_png_stream(canvas.Surface(), AppendToString, &reference),
                  CAIRO_STATUS_SUCCESS);
        const std::string ours = Baker::EncodePng(canvas.Surface());
        ASSERT_GT(ours.size(), kColourTypeAt) << painting.name;
        EXPECT_EQ(ours[kColourTypeAt], painting.colourType) << painting.name;
        // Pixels are compared after decoding because two encoders may compress the same picture
        // into different bytes.
        const auto expected =
            DecodedByTheGame(reference, folder, std::string(painting.name) + "_reference.png");
        const auto decoded = DecodedByTheGame(ours, folder, std::string(painting.name) + ".png");
        EXPECT_EQ(decoded.width, 300);
        EXPECT_EQ(decoded.height, 64);
        EXPECT_TRUE(decoded.rgba == expected.rgba) << painting.name << ": some pixel differs";
    }
}

TEST(PngEncoding, TheSameSurfaceGivesTheSameBytes) {
    Baker::Canvas canvas(40, 30);
    PaintTranslucentGradients(canvas.Context(), canvas.Width(), canvas.Height());
    EXPECT_EQ(Baker::EncodePng(canvas.Surface()), Baker::EncodePng(canvas.Surface()));
}

TEST(PngEncoding, ASurfaceOfAnotherKindIsRefusedAndNotSaved) {
    TempFolder folder;
    // An A8 surface holds alpha alone, with no colour.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, 8, 8);
    EXPECT_TRUE(Baker::EncodePng(mask).empty());
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Baker::SavePng(mask, folder.path / "mask.png"));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("mask.png"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.path / "mask.png"));
    // The checks above are all EXPECT, so a failed one still reaches this release.
    cairo_surface_destroy(mask);
}

} // namespace
