/*
 * Implements the render device on OpenGL 3.3, drawing into textures and copying the back buffer's
 * texture to the window in Present. Each draw passes through PrepareDraw, which attaches the
 * current targets, applies the render states and makes a program current. Three memories save
 * OpenGL work: the attached targets, the applied states and the depth each buffer was last cleared
 * to; code that changes OpenGL behind one of them has to invalidate it. The factory at the end
 * makes the context, hands it to the device and gives the device out only once Initialise has
 * succeeded.
 */
#include "engine/platform/gl_render_device.hpp"

#include "engine/platform/game_window.hpp"
#include "engine/platform/gl_builtin_program.hpp"
#include "engine/platform/gl_effect.hpp"
#include "engine/platform/gl_frame_presenter.hpp"
#include "engine/platform/gl_sampler.hpp"
#include "engine/platform/gl_vertex_input.hpp"
#include "engine/platform/letterbox.hpp"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <epoxy/gl.h>
#include <iostream>
#include <map>
#include <optional>
#include <string>

namespace Karst::Platform {
namespace {

// In epoxy's form, ten times the major version plus the minor: 3.3 is 33.
constexpr int kRequiredGlVersion = 33;

GLenum ToGl(BlendFactor factor) {
    switch (factor) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::SourceAlpha: return GL_SRC_ALPHA;
    case BlendFactor::InverseSourceAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::SourceColour: return GL_SRC_COLOR;
    case BlendFactor::InverseSourceColour: return GL_ONE_MINUS_SRC_COLOR;
    }
    // Reached only by a value outside the enumeration, as the switch covers the known factors.
    return GL_ONE;
}

GLenum ToGl(CompareFunction function) {
    switch (function) {
    case CompareFunction::Never: return GL_NEVER;
    case CompareFunction::Less: return GL_LESS;
    case CompareFunction::Equal: return GL_EQUAL;
    case CompareFunction::LessEqual: return GL_LEQUAL;
    case CompareFunction::Greater: return GL_GREATER;
    case CompareFunction::NotEqual: return GL_NOTEQUAL;
    case CompareFunction::GreaterEqual: return GL_GEQUAL;
    case CompareFunction::Always: return GL_ALWAYS;
    }
    return GL_LEQUAL;
}

void SetEnabled(GLenum capability, bool enabled) {
    if (enabled) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

/// A colour texture that can be drawn into: render targets, and the back buffer itself.
struct ColourTarget {
    // Width and height are in texels, not in the pixels callers think in: an 800 by 600 target at
    // resolution 0.5 holds 400 by 300 here.
    GLuint texture = 0;
    int width = 0;
    int height = 0;
    /// Texels per pixel of the target's own size, which viewports are given in.
    float resolution = 1.0f;
};

/// A size in pixels as texels at a resolution; never empty.
int Texels(int pixels, float resolution) {
    // Halves round away from zero, so 3 pixels at 0.5 give 1.5 and then 2 texels. One pixel at
    // 0.25 would round to 0, which the lower bound raises to 1, because a texture without texels
    // cannot be a complete attachment.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * resolution)));
}

/// Depth buffers are textures, so effects can read how far away each pixel is.
struct DepthBuffer {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
    /// The depth every texel holds when nothing has written one since the last clear.
    std::optional<float> clearedTo;
};

// Plain names without a destructor: the device owns them, and copying the struct copies no
// buffers. They are released through DeleteMesh.
struct MeshBuffers {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
};

/// Turns an image read from OpenGL, rows from the bottom, into one with rows from the top.
void FlipRows(Image& image) {
    // Swaps rows from the outside inwards, so the middle row of an odd height stays put: with 3
    // rows, only 0 and 2 change places. The image must already hold four bytes for each of its
    // pixels.
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * top),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * (top + 1)),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * bottom));
    }
}

// With a null rgba the storage is allocated but its contents are undefined until something is
// drawn or cleared into it. The new texture is left bound on the active unit.
GLuint MakeTexture(int width, int height, const void* rgba) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // OpenGL's default minifying filter expects mipmaps. Only level 0 is supplied, so without this
    // line the texture would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

GLuint MakeDepthBuffer(int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // With a stencil beside the depth, in the same four bytes a texel a 24-bit depth takes alone.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, width, height, 0, GL_DEPTH_STENCIL,
                 GL_UNSIGNED_INT_24_8, nullptr);
    // Nearest filtering gives an effect a depth that was really stored; a linear filter would mix
    // the depths of two surfaces along an edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Every target stores its rows from the top, as uploaded pictures do, so that texture
// coordinates mean the same for both: the programs flip y on the way in, Present flips back.
class GlRenderDevice final : public RenderDevice {
public:
    // Takes over the context, which the destructor deletes, but only borrows the window, which
    // therefore has to outlive the device.
    GlRenderDevice(GameWindow& window_, SDL_GLContext context_, int width, int height)
        : RenderDevice(width, height), window(window_), context(context_) {}

    // The OpenGL objects go first and the context last, as their names mean nothing without it.
    // This also runs after an Initialise that stopped halfway; names still 0 are ignored by the
    // OpenGL delete calls.
    ~GlRenderDevice() override {
        for (const auto& entry : meshes) {
            DeleteMesh(entry.second);
        }
        for (const auto& entry : targets) {
            glDeleteTextures(1, &entry.second.texture);
        }
        for (const auto& entry : depthBuffers) {
            glDeleteTextures(1, &entry.second.texture);
        }
        for (const auto& entry : textures) {
            glDeleteTextures(1, &entry.second);
        }
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteSamplers(1, &pointSampler);
        glDeleteBuffers(1, &streamBuffer);
        glDeleteVertexArrays(1, &streamArray);
        presenter.Destroy();
        builtIn.Destroy();
        SDL_GL_DeleteContext(context);
    }

    // Must succeed before any other call. After a false the device is only fit to be destroyed,
    // which releases whatever had been made by then.
    bool Initialise() {
        std::string log;
        if (!builtIn.Create(log)) {
            std::cerr << "quillowby: the built-in shading does not compile: " << log << '\n';
            return false;
        }
        if (!presenter.Create(log)) {
            std::cerr << "quillowby: the frame cannot be shown on this OpenGL driver: " << log << '\n';
            return false;
        }
        targets[kBackBuffer] = {MakeTexture(BackBufferWidth(), BackBufferHeight(), nullptr), BackBufferWidth(),
                                BackBufferHeight()};
        // The first handle given out, 1. The back buffer needs this second handle because its own,
        // 0, cannot be told from a missing texture in ResolveTexture.
        backBufferTexture = NextHandle();
        hasTextureBarrier = epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_texture_barrier");
        depthBuffers[kBackBufferDepth] = {MakeDepthBuffer(BackBufferWidth(), BackBufferHeight()), BackBufferWidth(),
                                          BackBufferHeight(), std::nullopt};
        glGenFramebuffers(1, &framebuffer);
        // Reads the nearest texel alone.
        pointSampler = MakeClampedSampler(GL_NEAREST);
        glGenVertexArrays(1, &streamArray);
        glGenBuffers(1, &streamBuffer);
        // Rows are flipped on the way into every target, so on-screen clockwise is counter-clockwise here.
        glFrontFace(GL_CCW);
        // Attaching the targets here finds a driver that refuses the combination of formats now,
        // while the factory can still report failure, rather than at the first draw.
        if (!BindTargets()) {
            std::cerr << "quillowby: the back buffer cannot be made on this OpenGL driver\n";
            return false;
        }
        return true;
    }

    void Clear(std::uint32_t argb, float depth) override {
        BindTargets();
        glDisable(GL_SCISSOR_TEST);
        // Unpacks alpha, red, green and blue from the high byte down: 0xFF336699 gives red 51/255
        // = 0.2, green 0.4, blue 0.6 and alpha 1.
        glClearColor(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
                     ((argb >> 24) & 0xFF) / 255.0f);
        // A clear obeys the colour mask, so a mask left by the last draw would keep old colour or
        // alpha in the target.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        ClearBuffers(GL_COLOR_BUFFER_BIT, depth);
    }

    // Asks for no colour bits, so the picture stays. When the depth buffer already holds this
    // value, no OpenGL clear is issued at all.
    void ClearDepth(float depth) override {
        BindTargets();
        glDisable(GL_SCISSOR_TEST);
        ClearBuffers(0, depth);
    }

    bool ReadsPixelsItDraws() const override { return hasTextureBarrier; }

    // Between two draws, this makes the pixels of the first visible to texture reads of the second
    // while both use the same target. Without the barrier it does nothing, so callers should ask
    // ReadsPixelsItDraws before relying on it.
    void SeeDrawnPixels() override {
        if (hasTextureBarrier) {
            glTextureBarrier();
        }
    }

    bool BeginScene() override { return BindTargets(); }

    // Hands the queued commands to the driver without waiting for them to finish; ReadBackBuffer
    // does its own waiting.
    void EndScene() override { glFlush(); }

    void Present() override {
        int windowWidth = 0;
        int windowHeight = 0;
        // Asked anew at each Present, since the player can resize the window or switch to full
        // screen between frames.
        window.DrawableSize(windowWidth, windowHeight);
        const PixelRect area = Letterbox(BackBufferWidth(), BackBufferHeight(), windowWidth, windowHeight);
        // This leaves boundTarget and boundDepth true: the attachments of the device's own
        // framebuffer are untouched, and BindTargets binds that framebuffer again before the next
        // draw or clear.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // The last draw may have marked depth alone.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Bars are left only where the window's shape differs from the back buffer's.
        if (area != PixelRect{0, 0, windowWidth, windowHeight}) {
            glViewport(0, 0, windowWidth, windowHeight);
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glViewport(area.x, area.y, area.width, area.height);
        const ColourTarget& frame = targets.at(kBackBuffer);
        // Compared in texels, so a back buffer of 800 by 600 kept at resolution 0.5 is filtered
        // when shown in an 800 by 600 area, because its texture is only 400 by 300.
        presenter.Draw(frame.texture, area.width == frame.width && area.height == frame.height);
        SDL_GL_SwapWindow(window.Handle());
        // The presenter has changed blending, depth test, culling, colour mask and the sampler of
        // unit 0, so the next draw must set all states again.
        appliedValid = false;
    }

    // While this is on, draws still run their vertex work but leave no pixels. The flag is kept as
    // well because NoteDepthWrites needs it: a discarded draw leaves a cleared depth buffer clear.
    void SetDrawingDiscarded(bool discarded) override {
        drawingDiscarded = discarded;
        if (discarded) {
            glEnable(GL_RASTERIZER_DISCARD);
        } else {
            glDisable(GL_RASTERIZER_DISCARD);
        }
    }

    bool DrawingDiscarded() const override { return drawingDiscarded; }

    bool ReadBackBuffer(Image& image) const override {
        image.width = BackBufferWidth();
        image.height = BackBufferHeight();
        image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
        // Mesa's software renderer can hand back the picture of an earlier frame when the back
        // buffer is read after a Present without waiting for the drawing to finish.
        glFinish();
        const ColourTarget& colour = targets.at(kBackBuffer);
        // At full resolution the texture is the picture: its rows already run from the top, so it
        // is copied out with no flip.
        if (colour.width == image.width && colour.height == image.height) {
            glBindTexture(GL_TEXTURE_2D, colour.texture);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
            return true;
        }
        // Drawn at a lower resolution: scaled up into a picture of its own size, as the window shows it.
        GLuint scaledUp = MakeTexture(image.width, image.height, nullptr);
        // A temporary framebuffer keeps the attachments of the device's own one as boundTarget and
        // boundDepth describe them.
        GLuint reading = 0;
        glGenFramebuffers(1, &reading);
        glBindFramebuffer(GL_FRAMEBUFFER, reading);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scaledUp, 0);
        glViewport(0, 0, image.width, image.height);
        // The presenter turns the rows over as it does for the window, and ReadFramebuffer turns
        // them back, so the image ends up with its top row first.
        presenter.Draw(colour.texture, false);
        ReadFramebuffer(reading, image);
        // ReadFramebuffer has put back only the read binding. This restores the draw binding too,
        // before the temporary framebuffer is deleted.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glDeleteFramebuffers(1, &reading);
        glDeleteTextures(1, &scaledUp);
        appliedValid = false;
        return true;
    }

    bool ReadWindow(Image& image) const override {
        // The image takes the window's size in drawable pixels, including any bars, so it can
        // differ from the back buffer's size.
        window.DrawableSize(image.width, image.height);
        glFinish();
        ReadFramebuffer(0, image);
        return true;
    }

    void SetBackBufferResolution(float resolution) override {
        ColourTarget& colour = targets.at(kBackBuffer);
        // Written as a negated range so that a NaN is refused too. An unchanged resolution returns
        // early, so repeating a call neither reallocates the textures nor loses the picture.
        if (!(resolution > 0.0f && resolution <= 1.0f) || resolution == colour.resolution) {
            return;
        }
        const int texelsWide = Texels(BackBufferWidth(), resolution);
        const int texelsHigh = Texels(BackBufferHeight(), resolution);
        glDeleteTextures(1, &colour.texture);
        // The old picture is dropped, not rescaled. At 0.75, 1280 by 720 pixels become 960 by 540
        // texels. Callers keep giving viewports in the full size, and backBufferTexture stays
        // valid because ResolveTexture looks the texture up afresh.
        colour = {MakeTexture(texelsWide, texelsHigh, nullptr), texelsWide, texelsHigh, resolution};
        DepthBuffer& depth = depthBuffers.at(kBackBufferDepth);
        glDeleteTextures(1, &depth.texture);
        depth = {MakeDepthBuffer(texelsWide, texelsHigh), texelsWide, texelsHigh, std::nullopt};
        // The framebuffer still refers to the deleted textures although the target's handle is the
        // same, so BindTargets has to be forced to attach the new ones.
        boundTarget = kInvalid;
    }

    float TargetResolution(RenderTargetId target) const override {
        const auto found = targets.find(target);
        return found != targets.end() ? found->second.resolution : 1.0f;
    }

    bool IsHeadless() const override { return false; }

    bool IsSoftwareRasterizer() const override {
        // The renderer's name is the only clue used, and the search is case-sensitive. A driver
        // that gives no name counts as hardware.
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        if (renderer == nullptr) {
            return false;
        }
        const std::string name(renderer);
        return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
               name.find("SwiftShader") != std::string::npos || name.find("Software") != std::string::npos;
    }

    void DrawUserPrimitives(PrimitiveType type, const VertexLayout& layout, const void* vertices,
                            int vertexCount) override {
        // A layout with screen positions gives its vertices in pixels; the others go through the
        // transform. The count is tested first, so an empty draw changes no OpenGL state.
        if (vertexCount <= 0 || !PrepareDraw(layout.HasScreenPosition())) {
            return;
        }
        glBindVertexArray(streamArray);
        glBindBuffer(GL_ARRAY_BUFFER, streamBuffer);
        // Replacing the whole store lets the driver supply fresh memory instead of waiting for an
        // earlier draw that still reads the old vertices. The data is copied, so the caller may
        // reuse its array at once.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(layout.Stride() * vertexCount), vertices,
                     GL_STREAM_DRAW);
        // One vertex array serves all streamed layouts, so the attributes are set for each draw,
        // and only after the buffer is bound, because attribute pointers record the buffer bound
        // at that moment.
        BindVertexLayout(layout);
        glDrawArrays(ToGlPrimitive(type), 0, vertexCount);
        glBindVertexArray(0);
    }

    TextureId CreateTexture(const Image& image) override {
        // Too few bytes would make OpenGL read past the end of the vector: a 2 by 2 image needs
        // 16. Extra bytes are ignored.
        if (image.width <= 0 || image.height <= 0 ||
            image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
            return kNoTexture;
        }
        const TextureId id = NextHandle();
        textures[id] = MakeTexture(image.width, image.height, image.rgba.data());
        return id;
    }

    // The new picture may have another size. Handle and OpenGL name both stay, so whoever holds
    // the handle sees the new picture; on false the old one is kept.
    bool UpdateTexture(TextureId texture, const Image& image) override {
        const auto found = textures.find(texture);
        if (found == textures.end() || image.width <= 0 || image.height <= 0 ||
            image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
            return false;
        }
        glBindTexture(GL_TEXTURE_2D, found->second);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Specified afresh rather than overwritten in place: Mesa's software renderer can keep
        // showing the old picture after glTexSubImage2D on a texture its last frame drew.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.rgba.data());
        return true;
    }

    // Reads pictures made by CreateTexture only; a render target's or depth surface's handle gives
    // false. The image is left alone on failure.
    bool ReadTexture(TextureId texture, Image& image) const override {
        const auto found = textures.find(texture);
        if (found == textures.end()) {
            return false;
        }
        glBindTexture(GL_TEXTURE_2D, found->second);
        GLint width = 0;
        GLint height = 0;
        // Only the OpenGL name is stored for a picture, so its size has to be asked of the driver.
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        if (width <= 0 || height <= 0) {
            return false;
        }
        image.width = width;
        image.height = height;
        image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
        return true;
    }

    void DestroyTexture(TextureId texture) override {
        const auto found = textures.find(texture);
        if (found != textures.end()) {
            glDeleteTextures(1, &found->second);
            textures.erase(found);
        }
    }

    // Invalid sizes or resolutions give back kBackBuffer as the sign of failure, which
    // DestroyRenderTarget ignores. A new target's contents are undefined until it is cleared or
    // drawn over. At 0.5, 101 by 50 pixels become 51 by 25 texels.
    RenderTargetId CreateRenderTarget(int width, int height, float resolution) override {
        if (width <= 0 || height <= 0 || !(resolution > 0.0f && resolution <= 1.0f)) {
            return kBackBuffer;
        }
        const RenderTargetId id = NextHandle();
        const int texelsWide = Texels(width, resolution);
        const int texelsHigh = Texels(height, resolution);
        targets[id] = {MakeTexture(texelsWide, texelsHigh, nullptr), texelsWide, texelsHigh, resolution};
        return id;
    }

    void DestroyRenderTarget(RenderTargetId target) override {
        const auto found = targets.find(target);
        if (target != kBackBuffer && found != targets.end()) {
            glDeleteTextures(1, &found->second.texture);
            targets.erase(found);
            // OpenGL may give the freed texture name to a new texture, so the remembered
            // attachment cannot be trusted and is made again at the next bind.
            boundTarget = kInvalid;
        }
    }

    TextureId RenderTargetTexture(RenderTargetId target) const override {
        // Target and depth textures share the handle space with pictures: the target's own
        // handle, or for the back buffer, whose handle is 0, one of its own.
        if (target == kBackBuffer) {
            return backBufferTexture;
        }
        return targets.count(target) != 0 ? target : kNoTexture;
    }

    // The back buffer's own depth is not offered as a texture; ResolveTexture refuses its handle
    // as well.
    TextureId DepthSurfaceTexture(DepthSurfaceId surface) const override {
        return depthBuffers.count(surface) != 0 && surface != kBackBufferDepth ? surface : kNoTexture;
    }

    // Use the resolution of the colour target it will be paired with: BindTargets scales the
    // viewport by the colour target's resolution alone. Invalid arguments give back
    // kBackBufferDepth.
    DepthSurfaceId CreateDepthSurface(int width, int height, float resolution) override {
        if (width <= 0 || height <= 0 || !(resolution > 0.0f && resolution <= 1.0f)) {
            return kBackBufferDepth;
        }
        const DepthSurfaceId id = NextHandle();
        const int texelsWide = Texels(width, resolution);
        const int texelsHigh = Texels(height, resolution);
        // With no known clear value, the first clear is sure to reach the new buffer, whose
        // contents are undefined.
        depthBuffers[id] = {MakeDepthBuffer(texelsWide, texelsHigh), texelsWide, texelsHigh, std::nullopt};
        return id;
    }

    void DestroyDepthSurface(DepthSurfaceId surface) override {
        const auto found = depthBuffers.find(surface);
        if (surface != kBackBufferDepth && found != depthBuffers.end()) {
            glDeleteTextures(1, &found->second.texture);
            depthBuffers.erase(found);
            boundTarget = kInvalid;
        }
    }

    MeshId CreateMesh(const VertexLayout& layout, const void* vertices, std::size_t vertexCount,
                      const std::vector<std::uint32_t>& indices) override {
        if (vertexCount == 0 || indices.empty()) {
            return kNoMesh;
        }
        MeshBuffers buffers;
        glGenVertexArrays(1, &buffers.vertexArray);
        glGenBuffers(1, &buffers.vertexBuffer);
        glGenBuffers(1, &buffers.indexBuffer);
        glBindVertexArray(buffers.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, buffers.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(layout.Stride() * vertexCount), vertices,
                     GL_STATIC_DRAW);
        BindVertexLayout(layout);
        // The vertex array records the index buffer bound while it is current, so this must come
        // before the array is unbound; DrawMesh then needs to bind only the array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        const MeshId id = NextHandle();
        meshes[id] = buffers;
        return id;
    }

    void DrawMesh(MeshId mesh, int firstIndex, int indexCount) override {
        const auto found = meshes.find(mesh);
        // PrepareDraw comes last so that a refused call touches no OpenGL state. The caller has to
        // keep firstIndex + indexCount within the indices given to CreateMesh.
        if (found == meshes.end() || indexCount <= 0 || firstIndex < 0 || !PrepareDraw(false)) {
            return;
        }
        glBindVertexArray(found->second.vertexArray);
        // With an index buffer bound, the pointer argument is a byte offset into it: index 6
        // starts at byte 24.
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(firstIndex) * sizeof(std::uint32_t)));
        glBindVertexArray(0);
    }

    void DestroyMesh(MeshId mesh) override {
        const auto found = meshes.find(mesh);
        if (found != meshes.end()) {
            DeleteMesh(found->second);
            meshes.erase(found);
        }
    }

    // Both callbacks hold a pointer to this device, so an effect must not be used after the device
    // is gone. The second is how activeEffect gets set, switching draws between built-in shading
    // and the effect's.
    std::unique_ptr<Effect> CreateEffect(const EffectSource& source, std::string& log) override {
        return GlEffect::Compile(
            source, [this](TextureId texture) { return ResolveTexture(texture); },
            [this](GlEffect* effect) { activeEffect = effect; }, log);
    }

private:
    // Stands for "nothing attached that can be relied on": it differs from the handles in use, so
    // the comparison in BindTargets fails and the attachments are renewed.
    static constexpr std::uint32_t kInvalid = 0xFFFFFFFFu;

    // A single counter serves pictures, targets, depth surfaces and meshes, so a handle belongs to
    // one map only and ResolveTexture can search them in turn. It starts at 1, leaving 0 to the
    // back buffer.
    std::uint32_t NextHandle() { return ++lastHandle; }

    // Looks the name up at each use, so a handle keeps working when its texture is replaced. An
    // unknown handle gives 0, OpenGL's "no texture", which PrepareDraw passes on as an untextured
    // draw.
    GLuint ResolveTexture(TextureId texture) const {
        if (const auto picture = textures.find(texture); picture != textures.end()) {
            return picture->second;
        }
        if (const auto target = targets.find(texture); target != targets.end() && texture != kBackBuffer) {
            return target->second.texture;
        }
        if (texture == backBufferTexture && texture != kNoTexture) {
            return targets.at(kBackBuffer).texture;
        }
        if (const auto depth = depthBuffers.find(texture); depth != depthBuffers.end() && texture != kBackBufferDepth) {
            return depth->second.texture;
        }
        return 0;
    }

    /// Reads a framebuffer of the image's size into it, rows from the top, as the presenter or
    /// the window system left it: rows from the bottom.
    void ReadFramebuffer(GLuint source, Image& image) const {
        image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
        // Puts the read binding back on the device's framebuffer; the draw binding was never
        // touched here.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        FlipRows(image);
    }

    static void DeleteMesh(const MeshBuffers& buffers) {
        glDeleteBuffers(1, &buffers.vertexBuffer);
        glDeleteBuffers(1, &buffers.indexBuffer);
        glDeleteVertexArrays(1, &buffers.vertexArray);
    }

    // One framebuffer object serves all targets by exchanging its attachments. A handle that is
    // not found detaches that side instead of leaving the previous texture in place.
    void BindColourTarget(RenderTargetId target, DepthSurfaceId depth) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        const auto colour = targets.find(target);
        const auto depthBuffer = depthBuffers.find(depth);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               colour == targets.end() ? 0 : colour->second.texture, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D,
                               depthBuffer == depthBuffers.end() ? 0 : depthBuffer->second.texture, 0);
        boundTarget = target;
        boundDepth = depth;
    }

    /// Makes the current render target and depth surface the framebuffer's, with the viewport.
    bool BindTargets() {
        if (boundTarget != GetRenderTarget() || boundDepth != GetDepthSurface()) {
            BindColourTarget(GetRenderTarget(), GetDepthSurface());
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        }
        const Viewport& area = GetViewport();
        const auto colour = targets.find(boundTarget);
        const float resolution = colour == targets.end() ? 1.0f : colour->second.resolution;
        // At resolution 0.5, x 100 and width 200 become 50 and 100 texels. The y needs no flip,
        // because the texture's first row is the top of the picture.
        glViewport(static_cast<GLint>(std::lround(static_cast<float>(area.x) * resolution)),
                   static_cast<GLint>(std::lround(static_cast<float>(area.y) * resolution)),
                   Texels(area.width, resolution), Texels(area.height, resolution));
        glDepthRange(area.minZ, area.maxZ);
        // An incomplete framebuffer cannot be drawn into; BeginScene reports this to its caller
        // and PrepareDraw skips the draw.
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    // Called by both kinds of draw before they bind their vertices; on false nothing may be drawn.
    // The targets are bound first because NoteDepthWrites marks the buffer named by boundDepth.
    bool PrepareDraw(bool screenSpace) {
        if (!BindTargets()) {
            return false;
        }
        ApplyStates();
        NoteDepthWrites();
        const Viewport& area = GetViewport();
        // Vertices are column vectors, so the product applies from right to left: world, then
        // view, then projection.
        const glm::mat4 transform = GetTransform(TransformKind::Projection) * GetTransform(TransformKind::View) *
                                    GetTransform(TransformKind::World);
        if (activeEffect != nullptr) {
            const GLuint program = activeEffect->ActiveProgram();
            // An effect is active but has no pass program, so the draw is skipped rather than
            // falling back to the built-in shading.
            if (program == 0) {
                return false;
            }
            glUseProgram(program);
            SetBuiltInVertexUniforms(program, transform, screenSpace, area);
            return true;
        }
        const GLuint texture = ResolveTexture(GetTexture());
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        return builtIn.Use(States(), transform, screenSpace, static_cast<float>(area.width),
                           static_cast<float>(area.height), texture != 0);
    }

    /// An effect pass without a vertex stage of its own runs the built-in one, which needs these.
    static void SetBuiltInVertexUniforms(GLuint program, const glm::mat4& transform, bool screenSpace,
                                         const Viewport& area) {
        // A program without one of these uniforms yields location -1, which glUniform calls
        // ignore, so passes with a vertex stage of their own can come through here as well.
        glUniformMatrix4fv(glGetUniformLocation(program, "builtInTransform"), 1, GL_FALSE, &transform[0][0]);
        glUniform1i(glGetUniformLocation(program, "builtInScreenSpace"), screenSpace ? 1 : 0);
        glUniform2f(glGetUniformLocation(program, "builtInTargetSize"), static_cast<float>(area.width),
                    static_cast<float>(area.height));
    }

    /// Clears the bound depth buffer and its stencil with the colour bits asked for, unless it
    /// already holds depth and nothing has been drawn into it since: a stage frame clears the
    /// back buffer's depth twice with nothing drawn between, and a software renderer would fill
    /// the whole buffer again for nothing.
    void ClearBuffers(GLbitfield colourBits, float depth) {
        glClearDepth(depth);
        glClearStencil(0);
        // Clearing must reach the depth buffer and the stencil even while their writes are off.
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        const auto depthBuffer = depthBuffers.find(boundDepth);
        // Exact comparison is right, as the value was stored from an earlier request. After a
        // clear to 1.0 with no depth or stencil writes since, another to 1.0 is skipped, but one
        // to 0.5 runs.
        const bool depthAlreadyClear =
            depthBuffer != depthBuffers.end() && depthBuffer->second.clearedTo == depth;
        const GLbitfield bits =
            colourBits | (depthAlreadyClear ? 0 : GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        if (bits != 0) {
            glClear(bits);
        }
        if (depthBuffer != depthBuffers.end()) {
            depthBuffer->second.clearedTo = depth;
        }
        // The depth mask was forced on, and Clear also opened the colour mask, so the remembered
        // states no longer match OpenGL.
        appliedValid = false;
    }

    /// The bound depth buffer no longer holds its clear value once a draw may write depth or
    /// stencil to it.
    void NoteDepthWrites() {
        const RenderStates& wanted = States();
        // OpenGL writes neither depth nor stencil while the matching test is off, so both flags of
        // a pair are needed. Whether any pixel passes is not known here; a possible write counts
        // as one.
        const bool writes = (wanted.depthEnable && wanted.depthWriteEnable) ||
                            (wanted.stencilEnable && wanted.stencilWriteEnable);
        if (const auto depthBuffer = depthBuffers.find(boundDepth);
            depthBuffer != depthBuffers.end() && writes && !drawingDiscarded) {
            depthBuffer->second.clearedTo.reset();
        }
    }

    void ApplyStates() {
        const RenderStates& wanted = States();
        // Consecutive draws with equal states cost one comparison. Any new code that changes a
        // state set below must clear appliedValid, or this return would leave the change in force.
        if (appliedValid && wanted == applied) {
            return;
        }
        SetEnabled(GL_CULL_FACE, wanted.cullMode != CullMode::None);
        // Culling "clockwise" drops the triangles that wind clockwise on screen, our front faces.
        glCullFace(wanted.cullMode == CullMode::Clockwise ? GL_FRONT : GL_BACK);
        SetEnabled(GL_DEPTH_TEST, wanted.depthEnable);
        glDepthFunc(ToGl(wanted.depthFunction));
        glDepthMask(wanted.depthWriteEnable ? GL_TRUE : GL_FALSE);
        SetEnabled(GL_POLYGON_OFFSET_FILL, wanted.depthBias != 0.0f);
        // The zero factor leaves out any slope-dependent part: the bias is a constant, counted in
        // the smallest steps the depth buffer can tell apart.
        glPolygonOffset(0.0f, wanted.depthBias);
        SetEnabled(GL_STENCIL_TEST, wanted.stencilEnable);
        glStencilFunc(ToGl(wanted.stencilFunction), wanted.stencilReference, 0xFF);
        // The reference value is written only where both the stencil and the depth test pass.
        // Writing is switched off through the operation, not the stencil mask, which ClearBuffers
        // needs open.
        glStencilOp(GL_KEEP, GL_KEEP, wanted.stencilWriteEnable ? GL_REPLACE : GL_KEEP);
        const GLboolean colour = wanted.colourWriteEnable ? GL_TRUE : GL_FALSE;
        // Alpha is written only when colour writes are on as well; the alpha flag alone writes
        // nothing.
        const GLboolean alpha = wanted.colourWriteEnable && wanted.alphaWriteEnable ? GL_TRUE : GL_FALSE;
        glColorMask(colour, colour, colour, alpha);
        SetEnabled(GL_BLEND, wanted.alphaBlendEnable);
        glBlendFunc(ToGl(wanted.sourceBlend), ToGl(wanted.destinationBlend));
        // Stage 0 is the built-in shading's; effects read their textures on units of their own.
        glBindSampler(0, wanted.textureFilter == TextureFilter::Point ? pointSampler : 0);
        applied = wanted;
        appliedValid = true;
    }

    GameWindow& window;
    SDL_GLContext context;
    GlBuiltInProgram builtIn;
    GlFramePresenter presenter;
    GLuint framebuffer = 0;
    // Bound over unit 0, it overrides the linear filter MakeTexture gives each texture; binding
    // sampler 0 lets that filter apply again.
    GLuint pointSampler = 0;
    GLuint streamArray = 0;
    GLuint streamBuffer = 0;
    std::uint32_t lastHandle = 0;
    /// The handle the back buffer is read by as a texture.
    TextureId backBufferTexture = kNoTexture;
    /// Whether the driver lets a draw read the pixels it draws (OpenGL 4.5's texture barrier).
    bool hasTextureBarrier = false;
    std::map<TextureId, GLuint> textures;
    std::map<RenderTargetId, ColourTarget> targets;
    std::map<DepthSurfaceId, DepthBuffer> depthBuffers;
    std::map<MeshId, MeshBuffers> meshes;
    // What the framebuffer has attached, which can lag behind the target and depth surface the
    // caller has chosen until BindTargets runs.
    RenderTargetId boundTarget = kInvalid;
    DepthSurfaceId boundDepth = kInvalid;
    // Not owned; null means the built-in shading.
    GlEffect* activeEffect = nullptr;
    bool drawingDiscarded = false;
    RenderStates applied;
    /// Whether applied holds what OpenGL has; cleared by anything that sets states behind it,
    /// reading the back buffer included.
    mutable bool appliedValid = false;
};

} // namespace

GlRenderDeviceFactory::GlRenderDeviceFactory(GameWindow* window_, int width, int height, bool vsync_)
    : window(window_), backBufferWidth(width), backBufferHeight(height), vsync(vsync_) {}

// Creates nothing; it only tells whether there is an open window to make a context for.
bool GlRenderDeviceFactory::CreateInterface() { return window != nullptr && window->Handle() != nullptr; }

std::unique_ptr<RenderDevice> GlRenderDeviceFactory::CreateDevice(DeviceType type, bool preferHardwareProcessing) {
    if (!CreateInterface()) {
        return nullptr;
    }
    if (type == DeviceType::Reference && !softwareSelected) {
        // Mesa's software rasteriser, chosen by the driver loader when the window is made again.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        // The variable stays set for the whole process, so one reopening is enough for later
        // reference devices from this factory.
        softwareSelected = true;
        // Reopening replaces the SDL window, so a handle fetched earlier is dead; the context
        // below is made from a fresh Handle call.
        if (!window->Reopen()) {
            return nullptr;
        }
    }
    // Has to precede the context's creation to take effect. Version and profile were set when the
    // window was created, and Reopen sets them again.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, preferHardwareProcessing ? SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG : 0);
    SDL_GLContext context = SDL_GL_CreateContext(window->Handle());
    if (context == nullptr) {
        std::cerr << "quillowby: no OpenGL 3.3 core context: " << SDL_GetError() << '\n';
        return nullptr;
    }
    // SDL makes a new context current, which this query and the swap interval below both need. A
    // driver reporting 21 is refused and printed as 2.1.
    if (epoxy_gl_version() < kRequiredGlVersion) {
        std::cerr << "quillowby: OpenGL " << epoxy_gl_version() / 10 << '.' << epoxy_gl_version() % 10
                  << " is too old; 3.3 is needed\n";
        // No device owns the context yet, so it is deleted by hand. Once the device exists its
        // destructor does this, including when Initialise fails.
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    // The result is not checked: a driver that refuses the interval still gets a device, just
    // without the requested pacing.
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    auto device = std::make_unique<GlRenderDevice>(*window, context, backBufferWidth, backBufferHeight);
    if (!device->Initialise()) {
        return nullptr;
    }
    return device;
}

} // namespace Karst::Platform
