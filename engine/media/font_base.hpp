#pragma once

#include "engine/graphics/font_object.hpp"
#include "engine/platform/gpu_handles.hpp"

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace Karst::Platform {
class FontRasterizer;
class RenderDevice;
} // namespace Karst::Platform

// The engine's text object: words drawn into a rectangle of the screen in one colour, such as
// the assistant's typed remarks. It draws in the device manager's font pass once listed there.
namespace Karst::DirectX::Font {

/// What a font is made from. The face name is only a wish: the font file decides the look.
struct Description {
    int height = 10;
    int width = 10;
    int weight = 500;
    bool italic = false;
    std::string faceName = "ＭＳ ゴシック";
    std::string fontFile;
};

/// A rectangle of the back buffer in pixels: left and top inside, right and bottom just outside.
struct Rectangle {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class Base : public Interface::FontObject {
public:
    Base();
    /// Empties the text and lets go of the font and its picture.
    ~Base() override;
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    /// Makes the font from description for the running game's device, replacing any earlier one.
    /// A font file that is missing or unreadable is replaced by an installed Japanese font (said
    /// once per file on stderr); false when there is none, and the object then draws nothing.
    bool CreateFont(const Description& description);
    /// Whether a font was made.
    bool HasFont() const { return rasterizer != nullptr; }

    /// Draws text into rectangle moved by offset (in whole pixels), in colour. Without a font the
    /// text is emptied and nothing is drawn.
    void DrawFont() override;

    /// Draws words top-left aligned into area, wrapped at its width and clipped to it, blended
    /// over the picture in an ARGB colour. Their picture is made again only when the words or
    /// the area's size change, so typing a character at a time stays cheap.
    void DrawText(const std::string& words, const Rectangle& area, std::uint32_t argb);

    /// Added to the rectangle when drawing.
    glm::vec2 offset{0.0f};
    Rectangle rectangle;
    std::string text;
    /// The width the font was created with.
    int width = 0;
    /// ARGB.
    std::uint32_t colour = 0xFFFFFFFFu;

private:
    /// Makes the picture of words laid out in an area of that size, and puts it in the texture.
    void RenderWords(const std::string& words, int areaWidth, int areaHeight);
    void DropTexture();

    Platform::RenderDevice* device = nullptr;
    std::unique_ptr<Platform::FontRasterizer> rasterizer;
    Platform::TextureId texture = Platform::kNoTexture;
    int pictureWidth = 0;
    int pictureHeight = 0;
    bool pictureValid = false;
    std::string renderedWords;
    int renderedAreaWidth = 0;
    int renderedAreaHeight = 0;
};

} // namespace Karst::DirectX::Font
