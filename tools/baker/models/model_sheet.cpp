/*
 * Draws the clips of the nurse, the germ and the boss through the game's own engine and gathers
 * the shots into one PNG, a row per clip and a column per moment. Rows lists what to draw. For
 * each cell the stage poses the model, renders it and reads the back buffer, then the shot becomes
 * a Cairo picture and is scaled into its place. The stage's camera is shared state: Shoot aims it,
 * and FramePixels measures with it afterwards. The working folder is the data root throughout, and
 * the first failed shot ends the sheet without a file.
 */
#include "engine/graphics/animation_instance.hpp"
#include "engine/graphics/animation_resource_manager.hpp"
#include "engine/graphics/camera_manager.hpp"
#include "engine/graphics/depth_of_field.hpp"
#include "engine/graphics/device_manager.hpp"
#include "engine/graphics/matrix_math.hpp"
#include "engine/platform/effect.hpp"
#include "engine/platform/game_window.hpp"
#include "engine/platform/gl_render_device.hpp"
#include "engine/platform/message_box.hpp"
#include "engine/platform/render_device.hpp"
#include "tools/baker/core/png_encoding.hpp"
#include "tools/baker/models/bake_models.hpp"
#include "tools/baker/models/character.hpp"
#include "tools/baker/models/model_paths.hpp"

#include <cairo.h>
#include <cstdlib>
#include <glm/gtc/constants.hpp>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace Baker::Models {
namespace {

// The size of the window, the device and so each shot. PasteCell takes the middle of these numbers
// for the middle of the shot, so the picture read back must have the same size.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kCellPixels = 180;
constexpr int kLabelPixels = 190;
// Columns per row, making the sheet 190 + 5 * 180 = 1090 pixels wide. It must be at least 2,
// because a clip that does not loop divides by one less than this.
constexpr int kTimesPerClip = 5;
// Stage 1's background, so the sheet shows how the characters read in play.
constexpr double kStagePink[3] = {1.0, 0.7, 0.7};

/// How one character is framed on the sheet.
struct Framing {
    std::string resource;
    /// The middle of the picture and half its height, in model units.
    glm::vec3 middle{0.0f};
    // Also sets the camera's distance and the cell's scale. The nurse, with middle 4.2 and half
    // height 5, is framed from -0.8 to 9.2, which leaves room around her 8 units.
    float halfHeight = 5.0f;
    /// The game's turn about the vertical axis (the nurse is shown facing right, as she starts).
    float yaw = 0.0f;
};

/// Puts the working folder back when the sheet is done: the engine reads its files relative to it.
class WorkingFolder final {
public:
    // The old folder is remembered before the change. A folder that cannot be entered throws, and
    // as the object was never completed, its destructor does not run.
    explicit WorkingFolder(const std::filesystem::path& folder) : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    // The overload with an error code does not throw on a failed change, which matters in a
    // destructor: an exception leaving it would end the program.
    ~WorkingFolder() {
        std::error_code error;
        std::filesystem::current_path(previous, error);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path previous;
};

/// The window, device, camera, shader and model cache the sheet draws with.
class SheetStage final {
public:
    // Each step needs the one before: the window for the device factory, the device for what is
    // drawn with it. On false the members built so far stay set, and the destructor releases them.
    bool Open() {
        Karst::Platform::SetMessageBoxesEnabled(false);
        window = Karst::Platform::GameWindow::Open("model sheet", kScreenWidth, kScreenHeight, false);
        if (window == nullptr) {
            return false;
        }
        manager = std::make_unique<Karst::DirectX::Manager>();
        Karst::Platform::GlRenderDeviceFactory factory(window.get(), kScreenWidth, kScreenHeight, false);
        if (!manager->CreateDevice(false, factory, kScreenWidth, kScreenHeight)) {
            return false;
        }
        device = Karst::DirectX::Manager::context.device;
        camera = std::make_unique<Karst::DirectX::Camera::Manager>();
        camera->Init();
        shader = std::make_unique<Karst::DirectX::Shader::DepthOfField>();
        if (!shader->Load()) {
            return false;
        }
        // Everything sharp: the sheet shows the models, not the depth of field.
        shader->GetEffect()->SetFloat("g_fActiveDepthZ", 0.0f);
        shader->GetEffect()->SetFloat("g_fLayerDistance", 1.0e6f);
        cache = std::make_unique<Karst::DirectX::Animation::ResourceManager>();
        return true;
    }

    // Takes things down in the reverse of the order Open built them, so the cache and shader go
    // while the device manager and window still exist. After a failed Open some pointers are null,
    // and resetting those does nothing.
    ~SheetStage() {
        cache.reset();
        shader.reset();
        camera.reset();
        manager.reset();
        window.reset();
    }

    /// The model at one time of one clip, the camera on it from the front.
    bool Shoot(const std::string& modelPath, const Framing& framing, int clip, float time,
               Karst::Platform::Image& image, float& groundRow) {
        // Distance grows with the framing, so half height over distance is 1 / 3.2 for every
        // character: the nurse's 5 units are seen from 16 away, the boss's 9 from 28.8. The eye
        // lies towards -z because the characters face that way.
        const float distance = framing.halfHeight * 3.2f;
        camera->eye = framing.middle + glm::vec3(0.0f, 0.0f, -distance);
        camera->lookAt = framing.middle;
        // The view must be current before the draw and before the projection of the ground below,
        // which reads the same matrices.
        camera->Update();
        Karst::DirectX::Animation::Instance model;
        model.Load(modelPath);
        if (model.controllerRecord == nullptr || model.controllerRecord->controller == nullptr) {
            return false;
        }
        model.ChangeAnimation(clip);
        auto& record = *model.controllerRecord;
        // Straight to the pose: no cross-fade from the clip before, no time passing while drawn.
        record.entries[static_cast<std::size_t>(clip)].elapsed = 1.0e6f;
        // The track runs in the clip's own time, so the game time is multiplied by the entry's
        // speed: at speed 2, time 0.5 lands on position 1.0.
        record.controller->SetTrackPosition(0, time * record.entries[static_cast<std::size_t>(clip)].speed);
        model.timeStep = 0.0f;
        model.SetRotation({0.0f, framing.yaw, 0.0f});
        model.shader = shader.get();
        model.drawPass = Karst::DirectX::Shader::DepthOfField::kSkinnedPass;
        device->Clear(Karst::DirectX::Shader::DepthOfField::kCaptureClearColour, 1.0f);
        if (!device->BeginScene()) {
            return false;
        }
        shader->BeginCapture();
        model.Draw();
        shader->EndCapture();
        device->EndScene();
        // The model's origin projected to the screen; its row lets PasteCell draw the ground line
        // at the right height.
        const glm::vec3 ground = Karst::DirectX::Math::Project(
            {0.0f, 0.0f, 0.0f}, device->GetViewport(), camera->projection, camera->view, glm::mat4(1.0f));
        groundRow = ground.y;
        return device->ReadBackBuffer(image);
    }

    /// How many pixels the framing's height takes on screen.
    float FramePixels(const Framing& framing) const {
        const auto project = [&](const glm::vec3& point) {
            return Karst::DirectX::Math::Project(point, device->GetViewport(), camera->projection,
                                                 camera->view, glm::mat4(1.0f));
        };
        return project(framing.middle - glm::vec3(0.0f, framing.halfHeight, 0.0f)).y -
               project(framing.middle + glm::vec3(0.0f, framing.halfHeight, 0.0f)).y;
    }

private:
    std::unique_ptr<Karst::Platform::GameWindow> window;
    std::unique_ptr<Karst::DirectX::Manager> manager;
    // Borrowed from the engine's context, not owned here.
    Karst::Platform::RenderDevice* device = nullptr;
    std::unique_ptr<Karst::DirectX::Camera::Manager> camera;
    std::unique_ptr<Karst::DirectX::Shader::DepthOfField> shader;
    std::unique_ptr<Karst::DirectX::Animation::ResourceManager> cache;
};

/// The shot with the capture's clear colour turned to the stage's pink, as a Cairo picture.
cairo_surface_t* ToSurface(const Karst::Platform::Image& image) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
    cairo_surface_flush(surface);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    constexpr std::uint32_t clear = Karst::DirectX::Shader::DepthOfField::kCaptureClearColour;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                    static_cast<std::size_t>(x)) *
                                   4;
            std::uint32_t r = image.rgba[at];
            std::uint32_t g = image.rgba[at + 1];
            std::uint32_t b = image.rgba[at + 2];
            // All three channels must match exactly, so an edge pixel blended with the background
            // keeps its own colour. The stage's 0.7 becomes 178.5 and is cut to 178.
            if (r == ((clear >> 16) & 0xFFu) && g == ((clear >> 8) & 0xFFu) && b == (clear & 0xFFu)) {
                r = static_cast<std::uint32_t>(kStagePink[0] * 255.0);
                g = static_cast<std::uint32_t>(kStagePink[1] * 255.0);
                b = static_cast<std::uint32_t>(kStagePink[2] * 255.0);
            }
            // The stride counts bytes, so the row is found on the byte pointer before the cast; x
            // then steps in whole pixels.
            auto* word =
                reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride) + x;
            *word = (r << 16) | (g << 8) | b;
        }
    }
    // Cairo has to be told that the pixels were written behind its back, before the surface is
    // used as a source.
    cairo_surface_mark_dirty(surface);
    return surface;
}

void DrawLabel(cairo_t* cairo, double x, double y, const std::string& text, double size) {
    cairo_set_source_rgb(cairo, 0.15, 0.1, 0.12);
    cairo_select_font_face(cairo, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cairo, size);
    cairo_move_to(cairo, x, y);
    cairo_show_text(cairo, text.c_str());
}

/// Pastes the square of the shot that the framing covers into the cell at (left, top).
void PasteCell(cairo_t* cairo, cairo_surface_t* shot, double left, double top, float framePixels,
               float groundRow) {
    // A framing 360 pixels high on screen gives 180 / 360 = 0.5. The camera looks at the framing's
    // middle, so putting the shot's centre on the cell's centre centres the character, and the
    // clip cuts off the rest.
    const double scale = kCellPixels / static_cast<double>(framePixels);
    cairo_save(cairo);
    cairo_rectangle(cairo, left, top, kCellPixels, kCellPixels);
    cairo_clip(cairo);
    cairo_translate(cairo, left + kCellPixels / 2.0, top + kCellPixels / 2.0);
    cairo_scale(cairo, scale, scale);
    cairo_set_source_surface(cairo, shot, -kScreenWidth / 2.0, -kScreenHeight / 2.0);
    cairo_paint(cairo);
    // The ground line: where the model's origin stands.
    cairo_set_source_rgb(cairo, 0.35, 0.2, 0.25);
    // Undoes the scaling, so the line is one sheet pixel thick in every cell.
    cairo_set_line_width(cairo, 1.0 / scale);
    const double ground = groundRow - kScreenHeight / 2.0;
    cairo_move_to(cairo, -kScreenWidth / 2.0, ground);
    cairo_line_to(cairo, kScreenWidth / 2.0, ground);
    cairo_stroke(cairo);
    cairo_restore(cairo);
}

struct SheetRow {
    std::string label;
    std::string modelPath;
    Framing framing;
    int clip = 0;
    float playLength = 1.0f;
    bool loops = true;
};

// The order here is the order of the sheet. The clip's index in its resource is also the number
// Shoot asks the engine for, so it must agree with the order in the baked file.
std::vector<SheetRow> Rows(const std::filesystem::path& dataRoot) {
    const std::vector<std::pair<Character, Framing>> characters{
        {Nurse(), {"", {0.0f, 4.2f, 0.0f}, 5.0f, 3.0f * glm::half_pi<float>()}},
        {Germ(), {"", {0.0f, 3.0f, 0.0f}, 3.2f, 0.0f}},
        {PapierMacheBoss(), {"", {0.0f, 0.0f, 0.0f}, 9.0f, 0.0f}}};
    std::vector<SheetRow> rows;
    for (const auto& [character, framing] : characters) {
        for (const AnimationResource& resource : character.resources) {
            for (std::size_t clip = 0; clip < resource.clips.size(); ++clip) {
                const Clip& c = resource.clips[clip];
                rows.push_back({resource.name + " " + std::to_string(clip) + " " + c.name,
                                AnimationModelPath(dataRoot, resource.name), framing, static_cast<int>(clip),
                                c.playLength, c.loops});
            }
        }
    }
    return rows;
}

} // namespace

bool RenderModelSheet(const std::filesystem::path& dataRoot, const std::filesystem::path& pngFile) {
    // No display is needed: the engine draws off screen unless told otherwise.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Made absolute before the working folder changes; a relative path would otherwise end up
    // under the data root.
    const std::filesystem::path sheetFile = std::filesystem::absolute(pngFile);
    // Declared before the stage, so it is destroyed after it and the engine is still in the data
    // root while it shuts down.
    WorkingFolder workingFolder(dataRoot);
    SheetStage stage;
    if (!stage.Open()) {
        std::cerr << "quillowby_baker: no OpenGL device or no shaders under " << dataRoot.string()
                  << " for the model sheet\n";
        return false;
    }
    // The working folder is already the data root; joining a relative dataRoot again would look
    // for it inside itself.
    const std::vector<SheetRow> rows = Rows(".");
    const int width = kLabelPixels + kTimesPerClip * kCellPixels;
    const int height = static_cast<int>(rows.size()) * kCellPixels;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cairo = cairo_create(sheet);
    cairo_set_source_rgb(cairo, 1.0, 1.0, 1.0);
    cairo_paint(cairo);
    bool ok = true;
    for (std::size_t r = 0; r < rows.size() && ok; ++r) {
        const SheetRow& row = rows[r];
        const double top = static_cast<double>(r) * kCellPixels;
        // Drawn before the row's cells, which paint over any part of a long label that reaches
        // into them.
        DrawLabel(cairo, 8.0, top + kCellPixels / 2.0, row.label, 15.0);
        for (int t = 0; t < kTimesPerClip && ok; ++t) {
            // A loop's last time would repeat its first; a clip that stops shows where it stops.
            const float share =
                static_cast<float>(t) / static_cast<float>(row.loops ? kTimesPerClip : kTimesPerClip - 1);
            const float time = share * row.playLength;
            Karst::Platform::Image image;
            float groundRow = 0.0f;
            ok = stage.Shoot(row.modelPath, row.framing, row.clip, time, image, groundRow);
            if (ok) {
                cairo_surface_t* shot = ToSurface(image);
                const double left = kLabelPixels + static_cast<double>(t) * kCellPixels;
                PasteCell(cairo, shot, left, top, stage.FramePixels(row.framing), groundRow);
                cairo_surface_destroy(shot);
                char caption[32];
                std::snprintf(caption, sizeof(caption), "t=%.2f", static_cast<double>(time));
                DrawLabel(cairo, left + 4.0, top + 14.0, caption, 11.0);
            }
        }
    }
    cairo_destroy(cairo);
    if (ok) {
        // SavePng gives its own reason on stderr, so the message below is only for a failed shot.
        ok = SavePng(sheet, sheetFile);
    } else {
        std::cerr << "quillowby_baker: a model could not be drawn for the sheet (baked under "
                  << dataRoot.string() << "?)\n";
    }
    cairo_surface_destroy(sheet);
    return ok;
}

} // namespace Baker::Models
