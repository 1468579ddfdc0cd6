#pragma once

#include "engine/platform/render_device.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Turns text into a picture with one font face at one size: the assistant's typed remarks
// and any other words the game shows. The picture is white, its alpha the glyphs' coverage,
// so it can be drawn tinted in any colour.
namespace Karst::Platform {

/// How the glyphs look: the height of a line in pixels, boldness (600 and above is bold, as
/// in the weights of system fonts) and slant.
struct FontStyle {
    int height = 10;
    int weight = 500;
    bool italic = false;
};

class FontRasterizer final {
public:
    /// Opens face faceIndex of the font file at file; null, with the reason in error, when the
    /// file cannot be read as a font with Unicode characters.
    static std::unique_ptr<FontRasterizer> Open(const std::string& file, int faceIndex,
                                                const FontStyle& style, std::string& error);
    ~FontRasterizer();
    FontRasterizer(const FontRasterizer&) = delete;
    FontRasterizer& operator=(const FontRasterizer&) = delete;

    /// The distance from one line's top to the next one's, in pixels.
    int LineHeight() const { return lineHeight; }

    /// Lays the UTF-8 text out from the top left: a line ends at a line break and, when the next
    /// character would cross maxWidth, before that character (Japanese has no spaces to break
    /// at). The picture is cropped to what the text covers and clipped to maxWidth x maxHeight;
    /// empty when nothing shows.
    Image RenderText(std::string_view text, int maxWidth, int maxHeight);

private:
    struct Face;
    /// One character's coverage, placed relative to the pen on the baseline.
    struct Glyph {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        int advance = 0;
        std::vector<std::uint8_t> coverage;
    };
    struct PlacedGlyph {
        const Glyph* glyph = nullptr;
        int x = 0;
        int baseline = 0;
    };

    FontRasterizer(std::unique_ptr<Face> face, bool bold);
    /// The glyph of a character, rendered the first time it is asked for.
    const Glyph& GlyphFor(char32_t character);
    /// Where each visible glyph of the text goes.
    std::vector<PlacedGlyph> Layout(const std::u32string& characters, int maxWidth);

    std::unique_ptr<Face> face;
    bool bold = false;
    int lineHeight = 0;
    int ascender = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
};

} // namespace Karst::Platform
