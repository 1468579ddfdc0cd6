/*
 * Renders text through FreeType into white pictures whose alpha is the glyphs' coverage. Open
 * fixes the face's size and slant, so a glyph can be rendered once per character and kept.
 * RenderText decodes the text and has Layout place the glyphs, then measures them to size the
 * picture and merges their coverage into it. Placed glyphs point into the cache, so they must not
 * outlive the rasterizer.
 */
#include "engine/platform/font_rasterizer.hpp"

#include "engine/platform/utf8_decoder.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cstdlib>

namespace Karst::Platform {
namespace {

constexpr int kDefaultHeight = 10;
constexpr int kLargestHeight = 512;
constexpr int kBoldWeight = 600;
// A slant of about 12 degrees, in FreeType's 16.16 fixed point.
constexpr FT_Fixed kItalicShear = 0x0366A;
constexpr FT_Fixed kOne = 0x10000;
// FreeType's 26.6 metrics count 64 steps to a pixel: shifting by 6 divides by 64, adding 32 first
// rounds to the nearest pixel, and adding 63 rounds up.
constexpr int kFixedShift = 6;
constexpr int kFixedRound = 32;
constexpr int kFixedCeiling = 63;
// No picture of text needs to be larger than this; larger areas are clipped.
constexpr int kLargestPicture = 4096;
constexpr std::uint8_t kOpaqueWhite = 0xFF;

// 640 steps give exactly 10 pixels, while 641 give (641 + 63) >> 6 = 11.
int PixelsRoundedUp(FT_Pos fixed) {
    return static_cast<int>((fixed + kFixedCeiling) >> kFixedShift);
}

// Packs the rows tightly, dropping any padding that the pitch adds. A bitmap without a buffer or
// with a pitch of zero or less comes out blank, as do pixel modes other than grey and mono.
std::vector<std::uint8_t> CoverageOf(const FT_Bitmap& bitmap) {
    const auto width = static_cast<std::size_t>(bitmap.width);
    const auto rows = static_cast<std::size_t>(bitmap.rows);
    std::vector<std::uint8_t> coverage(width * rows, 0);
    if (bitmap.pitch <= 0 || bitmap.buffer == nullptr) {
        return coverage;
    }
    for (std::size_t row = 0; row < rows; ++row) {
        const unsigned char* source = bitmap.buffer + row * static_cast<std::size_t>(bitmap.pitch);
        for (std::size_t column = 0; column < width; ++column) {
            std::uint8_t value = 0;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                value = source[column];
            } else if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                // Mono rows hold eight pixels to a byte, the leftmost in the highest bit: column
                // 10 is byte 1, mask 0x80 >> 2 = 0x20.
                value = (source[column / 8] & (0x80u >> (column % 8))) != 0 ? kOpaqueWhite : 0;
            }
            coverage[row * width + column] = value;
        }
    }
    return coverage;
}

} // namespace

struct FontRasterizer::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    ~Face() {
        if (face != nullptr) {
            // The face belongs to the library, so it has to be released first.
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

FontRasterizer::FontRasterizer(std::unique_ptr<Face> face_, bool bold_)
    : face(std::move(face_)), bold(bold_) {
    // These metrics are those of the size Open requested, so the face must be sized before it is
    // handed over.
    const FT_Size_Metrics& metrics = face->face->size->metrics;
    ascender = PixelsRoundedUp(metrics.ascender);
    lineHeight = std::max(1, PixelsRoundedUp(metrics.height));
}

FontRasterizer::~FontRasterizer() = default;

std::unique_ptr<FontRasterizer> FontRasterizer::Open(const std::string& file, int faceIndex,
                                                     const FontStyle& style, std::string& error) {
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0) {
        error = "FreeType cannot start";
        return nullptr;
    }
    if (FT_New_Face(face->library, file.c_str(), faceIndex, &face->face) != 0) {
        error = "it is not a font FreeType can read";
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face->face) || FT_Select_Charmap(face->face, FT_ENCODING_UNICODE) != 0) {
        error = "it is not an outline font with Unicode characters";
        return nullptr;
    }
    // The height is that of a whole line, ascender to descender, as system fonts are asked for.
    const int height =
        std::clamp(style.height != 0 ? std::abs(style.height) : kDefaultHeight, 1, kLargestHeight);
    // REAL_DIM fits ascender minus descender to the height. With zero resolutions the height is
    // read as 26.6 pixels, not points, hence the shift; the zero width follows the height.
    FT_Size_RequestRec request{FT_SIZE_REQUEST_TYPE_REAL_DIM, 0, static_cast<FT_Long>(height) << kFixedShift,
                               0, 0};
    if (FT_Request_Size(face->face, &request) != 0) {
        error = "the font has no size " + std::to_string(height);
        return nullptr;
    }
    if (style.italic) {
        // Each point moves right in proportion to its height above the baseline. The transform
        // stays on the face and applies to glyphs loaded from then on.
        FT_Matrix shear{kOne, kItalicShear, 0, kOne};
        FT_Set_Transform(face->face, &shear, nullptr);
    }
    return std::unique_ptr<FontRasterizer>(new FontRasterizer(std::move(face), style.weight >= kBoldWeight));
}

const FontRasterizer::Glyph& FontRasterizer::GlyphFor(char32_t character) {
    if (const auto known = glyphs.find(character); known != glyphs.end()) {
        return known->second;
    }
    // A glyph that fails to load or render keeps these zeros and is cached all the same: it shows
    // nothing, takes no room and is not tried again.
    Glyph glyph;
    FT_Face ftFace = face->face;
    const FT_UInt index = FT_Get_Char_Index(ftFace, character);
    // Embedded bitmaps are refused because slanting and emboldening need outlines. A character the
    // font lacks has index 0, the font's missing-glyph shape.
    if (FT_Load_Glyph(ftFace, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) == 0) {
        if (bold) {
            FT_GlyphSlot_Embolden(ftFace->glyph);
        }
        if (FT_Render_Glyph(ftFace->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_GlyphSlot slot = ftFace->glyph;
            glyph.left = slot->bitmap_left;
            glyph.top = slot->bitmap_top;
            glyph.width = static_cast<int>(slot->bitmap.width);
            glyph.height = static_cast<int>(slot->bitmap.rows);
            glyph.advance = static_cast<int>((slot->advance.x + kFixedRound) >> kFixedShift);
            glyph.coverage = CoverageOf(slot->bitmap);
        }
    }
    // References into an unordered_map survive rehashing, so glyphs handed out earlier stay valid
    // while the cache grows.
    return glyphs.emplace(character, std::move(glyph)).first->second;
}

std::vector<FontRasterizer::PlacedGlyph> FontRasterizer::Layout(const std::u32string& characters,
                                                                int maxWidth) {
    std::vector<PlacedGlyph> placed;
    int pen = 0;
    int line = 0;
    for (char32_t character : characters) {
        if (character == U'\n') {
            pen = 0;
            ++line;
            continue;
        }
        // A tab takes the room of one space; other control characters, the carriage return among
        // them, are dropped.
        if (character == U'\t') {
            character = U' ';
        } else if (character < U' ') {
            continue;
        }
        const Glyph& glyph = GlyphFor(character);
        // With maxWidth 100, pen 95 and advance 8, the sum 103 starts a new line. The test for pen
        // > 0 keeps a glyph wider than the whole line from leaving an empty line above it.
        if (pen > 0 && pen + glyph.advance > maxWidth) {
            pen = 0;
            ++line;
        }
        // Spaces have no pixels to place but still move the pen below.
        if (glyph.width > 0 && glyph.height > 0) {
            placed.push_back({&glyph, pen, line * lineHeight + ascender});
        }
        pen += glyph.advance;
    }
    return placed;
}

Image FontRasterizer::RenderText(std::string_view text, int maxWidth, int maxHeight) {
    maxWidth = std::min(maxWidth, kLargestPicture);
    maxHeight = std::min(maxHeight, kLargestPicture);
    if (maxWidth <= 0 || maxHeight <= 0) {
        return {};
    }
    const std::vector<PlacedGlyph> placed = Layout(DecodeUtf8(text), maxWidth);
    // Only the right and bottom edges are cropped to the ink; blank space at the left and top
    // remains, so the picture's origin is that of the layout.
    int inkRight = 0;
    int inkBottom = 0;
    for (const PlacedGlyph& item : placed) {
        inkRight = std::max(inkRight, item.x + item.glyph->left + item.glyph->width);
        // The glyph's top counts upwards from the baseline: baseline 15, top 12 and height 14 end
        // at row 17.
        inkBottom = std::max(inkBottom, item.baseline - item.glyph->top + item.glyph->height);
    }
    Image picture;
    picture.width = std::min(maxWidth, inkRight);
    picture.height = std::min(maxHeight, inkBottom);
    if (placed.empty() || picture.width <= 0 || picture.height <= 0) {
        return {};
    }
    picture.rgba.assign(static_cast<std::size_t>(picture.width) * picture.height * 4, kOpaqueWhite);
    // Pixels without ink keep their white colour and lose only their alpha, so filtering across
    // glyph edges mixes in no darker colour.
    for (std::size_t alpha = 3; alpha < picture.rgba.size(); alpha += 4) {
        picture.rgba[alpha] = 0;
    }
    for (const PlacedGlyph& item : placed) {
        const Glyph& glyph = *item.glyph;
        for (int row = 0; row < glyph.height; ++row) {
            const int y = item.baseline - glyph.top + row;
            if (y < 0 || y >= picture.height) {
                continue;
            }
            for (int column = 0; column < glyph.width; ++column) {
                const int x = item.x + glyph.left + column;
                if (x < 0 || x >= picture.width) {
                    continue;
                }
                std::uint8_t& alpha = picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4 + 3];
                // Neighbouring glyph boxes can overlap; taking the larger coverage keeps one
                // glyph's blank pixels from erasing the other's ink.
                alpha = std::max(alpha, glyph.coverage[static_cast<std::size_t>(row) * glyph.width + column]);
            }
        }
    }
    return picture;
}

} // namespace Karst::Platform
