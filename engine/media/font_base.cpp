/*
 * Draws text by rendering the words into a picture on the CPU, uploading it as a texture and
 * putting that on screen as one quad. CreateFont must succeed first: it picks the rasterizer and
 * the device on which the later steps depend. DrawFont then passes the object's own text and
 * shifted rectangle to DrawText, which calls RenderWords only when the kept picture no longer fits
 * the request. DropTexture ends the life of that picture, both when the font is replaced and on
 * destruction.
 */
#include "engine/media/font_base.hpp"

#include "engine/graphics/device_manager.hpp"
#include "engine/graphics/drawable_resource.hpp"
#include "engine/graphics/sprite_instance.hpp"
#include "engine/platform/font_rasterizer.hpp"
#include "engine/platform/render_device.hpp"
#include "engine/platform/system_font_finder.hpp"

#include <array>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>

namespace Karst::DirectX::Font {
namespace {

constexpr const char* kJapanese = "ja";
// Offsets beyond this are far off any screen; keeping them small keeps the sums in range.
constexpr float kFarthestOffset = 100000.0f;

// Fractions are cut toward zero, so 2.7 gives 2 and -2.7 gives -2. NaN and infinities become 0,
// and the clamp comes before the cast because converting a float outside int's range is undefined.
int WholePixels(float offset) {
    if (!std::isfinite(offset)) {
        return 0;
    }
    return static_cast<int>(std::fmax(-kFarthestOffset, std::fmin(offset, kFarthestOffset)));
}

/// Says once per font (a scene makes the same font again for every remark) what took its place.
void ReportReplacement(const std::string& wanted, const std::string& reason,
                       const std::optional<Platform::FontLocation>& replacement) {
    // Keyed by the wanted name alone: a later failure of the same font stays silent even if its
    // reason differs.
    static std::set<std::string> reported;
    if (!reported.insert(wanted).second) {
        return;
    }
    std::cerr << "quillowby: the font " << wanted << " cannot be used (" << reason << "); ";
    if (replacement) {
        std::cerr << "using " << replacement->file << " instead\n";
    } else {
        std::cerr << "no Japanese font is installed either, so its text is not shown\n";
    }
}

std::unique_ptr<Platform::FontRasterizer> OpenFont(const Description& description) {
    const Platform::FontStyle style{description.height, description.weight, description.italic};
    std::string reason;
    if (!description.fontFile.empty()) {
        // With an error code the check returns false on a failed lookup instead of throwing, so an
        // unreachable path also leads to the replacement.
        std::error_code error;
        if (!std::filesystem::is_regular_file(description.fontFile, error)) {
            reason = "there is no such file";
        } else if (auto opened = Platform::FontRasterizer::Open(description.fontFile, 0, style, reason)) {
            return opened;
        }
    }
    // Without a file of its own the face is asked for by name, as the system would.
    const std::optional<Platform::FontLocation> replacement =
        Platform::FindSystemFont(kJapanese, description.faceName);
    if (!description.fontFile.empty()) {
        ReportReplacement(description.fontFile, reason, replacement);
    } else if (!replacement) {
        ReportReplacement(description.faceName, "it is not installed", replacement);
    }
    if (!replacement) {
        return nullptr;
    }
    std::unique_ptr<Platform::FontRasterizer> opened =
        Platform::FontRasterizer::Open(replacement->file, replacement->faceIndex, style, reason);
    if (!opened) {
        ReportReplacement(replacement->file, reason, std::nullopt);
    }
    return opened;
}

} // namespace

Base::Base() = default;

Base::~Base() {
    text.clear();
    DropTexture();
}

bool Base::CreateFont(const Description& description) {
    // Must come before device is overwritten, since the texture has to be destroyed on the device
    // that made it.
    DropTexture();
    device = Manager::context.device;
    rasterizer = OpenFont(description);
    width = description.width;
    return rasterizer != nullptr;
}

void Base::DrawFont() {
    if (!rasterizer) {
        text.clear();
        return;
    }
    // Both edges of an axis move by the same whole number, so the area keeps its size and a moving
    // text reuses its picture.
    const int dx = WholePixels(offset.x);
    const int dy = WholePixels(offset.y);
    DrawText(text, {rectangle.left + dx, rectangle.top + dy, rectangle.right + dx, rectangle.bottom + dy},
             colour);
}

void Base::DrawText(const std::string& words, const Rectangle& area, std::uint32_t argb) {
    const int areaWidth = area.right - area.left;
    const int areaHeight = area.bottom - area.top;
    if (!rasterizer || !Interface::IsGameDevice(device) || areaWidth <= 0 || areaHeight <= 0) {
        return;
    }
    // Position and colour are left out because the quad's corners carry them: going from "Hel" to
    // "Hell" renders again, a fade or a move does not.
    if (!pictureValid || words != renderedWords || areaWidth != renderedAreaWidth ||
        areaHeight != renderedAreaHeight) {
        RenderWords(words, areaWidth, areaHeight);
    }
    if (texture == Platform::kNoTexture || pictureWidth <= 0 || pictureHeight <= 0) {
        return;
    }
    // The quad takes the picture's size, not the area's, so the picture is not stretched: with
    // left at 100 and a picture 240 wide, right is 340.
    const auto left = static_cast<float>(area.left);
    const auto top = static_cast<float>(area.top);
    const auto right = static_cast<float>(area.left + pictureWidth);
    const auto bottom = static_cast<float>(area.top + pictureHeight);
    // A copy, put back after the quad so that later drawing does not inherit these states.
    const Platform::RenderStates saved = device->States();
    Sprite::SetScreenPictureStates(device->States());
    device->SetTexture(texture);
    device->DrawScreenQuad(
        std::array<Platform::ScreenVertex, 4>{Platform::ScreenVertex{left, top, 0.0f, argb, 0.0f, 0.0f},
                                              Platform::ScreenVertex{right, top, 0.0f, argb, 1.0f, 0.0f},
                                              Platform::ScreenVertex{right, bottom, 0.0f, argb, 1.0f, 1.0f},
                                              Platform::ScreenVertex{left, bottom, 0.0f, argb, 0.0f, 1.0f}});
    device->States() = saved;
    device->SetTexture(Platform::kNoTexture);
}

void Base::RenderWords(const std::string& words, int areaWidth, int areaHeight) {
    const Platform::Image picture = rasterizer->RenderText(words, areaWidth, areaHeight);
    renderedWords = words;
    renderedAreaWidth = areaWidth;
    renderedAreaHeight = areaHeight;
    // Set before the size check so that an empty picture is remembered too and not rendered again
    // on each draw; an older texture stays for reuse.
    pictureValid = true;
    pictureWidth = picture.width;
    pictureHeight = picture.height;
    if (picture.width <= 0 || picture.height <= 0) {
        return;
    }
    if (texture != Platform::kNoTexture && device->UpdateTexture(texture, picture)) {
        return;
    }
    // A device that cannot update in place gets a new texture.
    if (texture != Platform::kNoTexture) {
        device->DestroyTexture(texture);
    }
    texture = device->CreateTexture(picture);
}

void Base::DropTexture() {
    // When the device is no longer the game's, the pointer is not followed and the handle is
    // merely forgotten.
    if (texture != Platform::kNoTexture && Interface::IsGameDevice(device)) {
        device->DestroyTexture(texture);
    }
    texture = Platform::kNoTexture;
    // Clearing the words alone would not do: an empty text in an area of the same size would still
    // match.
    pictureValid = false;
    renderedWords.clear();
}

} // namespace Karst::DirectX::Font
