#include "engine/platform/gl_render_device.hpp"

#include "engine/platform/game_window.hpp"
#include "engine/platform/gl_quad_program.hpp"
#include "engine/platform/letterbox.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace Karst::Platform {
namespace {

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
    return GL_ONE;
}

/// The back buffer: a colour texture and a depth buffer of the game's fixed size.
struct BackBuffer {
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;

    bool Create(int width, int height) {
        glGenTextures(1, &colour);
        glBindTexture(GL_TEXTURE_2D, colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    void Destroy() {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &depth);
        glDeleteTextures(1, &colour);
    }
};

class GlRenderDevice final : public RenderDevice {
public:
    GlRenderDevice(GameWindow& window_, SDL_GLContext context_, int width, int height)
        : RenderDevice(width, height), window(window_), context(context_) {}

    ~GlRenderDevice() override {
        program.Destroy();
        backBuffer.Destroy();
        SDL_GL_DeleteContext(context);
    }

    bool Initialise() {
        if (!backBuffer.Create(BackBufferWidth(), BackBufferHeight())) {
            std::cerr << "quillowby: the back buffer cannot be made on this OpenGL driver\n";
            return false;
        }
        if (!program.Create()) {
            return false;
        }
        glFrontFace(GL_CW); // The game's triangles wind clockwise as seen on screen.
        return true;
    }

    void Clear(std::uint32_t argb, float depth) override {
        glBindFramebuffer(GL_FRAMEBUFFER, backBuffer.framebuffer);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
                     ((argb >> 24) & 0xFF) / 255.0f);
        glClearDepth(depth);
        // Clearing must reach the depth buffer even while depth writes are off.
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        appliedValid = false;
    }

    bool BeginScene() override {
        glBindFramebuffer(GL_FRAMEBUFFER, backBuffer.framebuffer);
        const Viewport& view = GetViewport();
        glViewport(view.x, view.y, view.width, view.height);
        glDepthRange(view.minZ, view.maxZ);
        return true;
    }

    void EndScene() override { glFlush(); }

    void Present() override {
        int windowWidth = 0;
        int windowHeight = 0;
        window.DrawableSize(windowWidth, windowHeight);
        const PixelRect target = Letterbox(BackBufferWidth(), BackBufferHeight(), windowWidth, windowHeight);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glViewport(0, 0, windowWidth, windowHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glBlitFramebuffer(0, 0, BackBufferWidth(), BackBufferHeight(), target.x, target.y, target.x + target.width,
                          target.y + target.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        SDL_GL_SwapWindow(window.Handle());
        glBindFramebuffer(GL_FRAMEBUFFER, backBuffer.framebuffer);
    }

    void DrawScreenQuad(const std::array<ScreenVertex, 4>& fan) override {
        ApplyStates();
        program.DrawScreenFan(fan, BackBufferWidth(), BackBufferHeight(), States());
    }

    bool ReadBackBuffer(Image& image) const override {
        image.width = BackBufferWidth();
        image.height = BackBufferHeight();
        const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
        std::vector<std::uint8_t> bottomUp(rowBytes * image.height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer.framebuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        image.rgba.resize(bottomUp.size());
        for (int row = 0; row < image.height; ++row) {
            std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes * (image.height - 1 - row)),
                        rowBytes, image.rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * row));
        }
        return true;
    }

    bool IsHeadless() const override { return false; }

private:
    void ApplyStates() {
        const RenderStates& wanted = States();
        if (appliedValid && wanted == applied) {
            return;
        }
        SetEnabled(GL_CULL_FACE, wanted.cullMode != CullMode::None);
        // Culling "clockwise" drops the triangles that wind clockwise on screen, our front faces.
        glCullFace(wanted.cullMode == CullMode::Clockwise ? GL_FRONT : GL_BACK);
        SetEnabled(GL_DEPTH_TEST, wanted.depthEnable);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(wanted.depthWriteEnable ? GL_TRUE : GL_FALSE);
        SetEnabled(GL_BLEND, wanted.alphaBlendEnable);
        glBlendFunc(ToGl(wanted.sourceBlend), ToGl(wanted.destinationBlend));
        applied = wanted;
        appliedValid = true;
    }

    static void SetEnabled(GLenum capability, bool enabled) {
        if (enabled) {
            glEnable(capability);
        } else {
            glDisable(capability);
        }
    }

    GameWindow& window;
    SDL_GLContext context;
    BackBuffer backBuffer;
    GlQuadProgram program;
    RenderStates applied;
    bool appliedValid = false;
};

} // namespace

GlRenderDeviceFactory::GlRenderDeviceFactory(GameWindow* window_, int width, int height, bool vsync_)
    : window(window_), backBufferWidth(width), backBufferHeight(height), vsync(vsync_) {}

bool GlRenderDeviceFactory::CreateInterface() { return window != nullptr && window->Handle() != nullptr; }

std::unique_ptr<RenderDevice> GlRenderDeviceFactory::CreateDevice(DeviceType type, bool preferHardwareProcessing) {
    if (!CreateInterface()) {
        return nullptr;
    }
    if (type == DeviceType::Reference && !softwareSelected) {
        // Mesa's software rasteriser, chosen by the driver loader when the window is made again.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        softwareSelected = true;
        if (!window->Reopen()) {
            return nullptr;
        }
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, preferHardwareProcessing ? SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG : 0);
    SDL_GLContext context = SDL_GL_CreateContext(window->Handle());
    if (context == nullptr) {
        std::cerr << "quillowby: no OpenGL 3.3 core context: " << SDL_GetError() << '\n';
        return nullptr;
    }
    if (epoxy_gl_version() < kRequiredGlVersion) {
        std::cerr << "quillowby: OpenGL " << epoxy_gl_version() / 10 << '.' << epoxy_gl_version() % 10
                  << " is too old; 3.3 is needed\n";
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    auto device = std::make_unique<GlRenderDevice>(*window, context, backBufferWidth, backBufferHeight);
    if (!device->Initialise()) {
        return nullptr;
    }
    return device;
}

} // namespace Karst::Platform
