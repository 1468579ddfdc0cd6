/*
 * Gives the graphics tests a device that records, a shader that logs, the services that drawables
 * need around them, and one-coloured pictures. A test hands a RecordingDevice to GraphicsServices,
 * which passes it on to the device manager and then makes the texture, mesh and animation caches.
 * Drawables under test then leave their draws in the device's lists, or their calls in a
 * LoggingShader, for the test to read. The lists belong to the device, so they must be read while
 * the services are alive.
 */
#pragma once

#include "engine/graphics/animation_resource_manager.hpp"
#include "engine/graphics/device_manager.hpp"
#include "engine/graphics/mesh_resource_manager.hpp"
#include "engine/graphics/shader_base.hpp"
#include "engine/graphics/texture_resource_manager.hpp"
#include "engine/platform/message_box.hpp"
#include "engine/platform/png_file.hpp"
#include "engine/platform/render_device.hpp"
#include "tests/support/picture_file.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A device that draws nothing but remembers every draw, with the transform, texture and states
// it was made with, so tests can see what a drawable sent.
class RecordingDevice final : public Karst::Platform::RenderDevice {
public:
    // One recorded draw. Draws from plain vertices fill type, bytes and vertexCount; mesh draws
    // fill only the two mesh fields, and a meshFirstIndex of -1 tells the first kind from the
    // second.
    struct Draw {
        Karst::Platform::PrimitiveType type = Karst::Platform::PrimitiveType::TriangleList;
        std::vector<std::uint8_t> bytes;
        int vertexCount = 0;
        glm::mat4 world{1.0f};
        Karst::Platform::TextureId texture = Karst::Platform::kNoTexture;
        Karst::Platform::RenderStates states;
        int meshFirstIndex = -1;
        int meshIndexCount = 0;

        /// Vertex i read back as T.
        template <typename T> T Vertex(int i) const {
            // Copies the bytes out, since a byte buffer promises no alignment for T. T must be as
            // large as the stride of the layout drawn with, and i must be below vertexCount;
            // neither is checked.
            T vertex{};
            std::memcpy(&vertex, bytes.data() + static_cast<std::size_t>(i) * sizeof(T), sizeof(T));
            return vertex;
        }
    };

    RecordingDevice() : RenderDevice(1024, 768) {}

    void Clear(std::uint32_t, float) override {}
    void ClearDepth(float) override {}
    bool BeginScene() override { return true; }
    void EndScene() override {}
    void Present() override {}
    bool ReadBackBuffer(Karst::Platform::Image&) const override { return false; }
    bool IsHeadless() const override { return true; }
    void DrawUserPrimitives(Karst::Platform::PrimitiveType type, const Karst::Platform::VertexLayout& layout,
                            const void* vertices, int vertexCount) override {
        // The snapshot comes first and supplies transform, texture and states; the vertices are
        // then copied as bytes, because the caller's array need not outlive the call.
        Draw draw = Current();
        draw.type = type;
        const auto* first = static_cast<const std::uint8_t*>(vertices);
        draw.bytes.assign(first, first + layout.Stride() * static_cast<std::size_t>(vertexCount));
        draw.vertexCount = vertexCount;
        draws.push_back(draw);
    }
    Karst::Platform::TextureId CreateTexture(const Karst::Platform::Image& image) override {
        // Handles count up from 1 and one counter serves every kind of resource, so no number is
        // given out twice. An image without area gets kNoTexture and uses up no number.
        return image.width > 0 && image.height > 0 ? ++lastHandle : Karst::Platform::kNoTexture;
    }
    // Destroyed handles are noted in order and not reused, so a test can tell exactly which
    // texture was let go.
    void DestroyTexture(Karst::Platform::TextureId texture) override { destroyedTextures.push_back(texture); }
    Karst::Platform::RenderTargetId CreateRenderTarget(int, int, float) override { return ++lastHandle; }
    void DestroyRenderTarget(Karst::Platform::RenderTargetId) override {}
    // A target and its texture share one number, so a test can match a draw's texture to the
    // target directly.
    Karst::Platform::TextureId RenderTargetTexture(Karst::Platform::RenderTargetId target) const override {
        return target;
    }
    Karst::Platform::DepthSurfaceId CreateDepthSurface(int, int, float) override { return ++lastHandle; }
    Karst::Platform::TextureId DepthSurfaceTexture(Karst::Platform::DepthSurfaceId surface) const override {
        return surface;
    }
    void DestroyDepthSurface(Karst::Platform::DepthSurfaceId) override {}
    // The mesh data is dropped: a later DrawMesh records which range was drawn, not its vertices.
    Karst::Platform::MeshId CreateMesh(const Karst::Platform::VertexLayout&, const void*, std::size_t,
                                       const std::vector<std::uint32_t>&) override {
        return ++lastHandle;
    }
    void DrawMesh(Karst::Platform::MeshId, int firstIndex, int indexCount) override {
        Draw draw = Current();
        draw.meshFirstIndex = firstIndex;
        draw.meshIndexCount = indexCount;
        draws.push_back(draw);
    }
    void DestroyMesh(Karst::Platform::MeshId mesh) override { destroyedMeshes.push_back(mesh); }
    // No effect is ever made, so code that needs one has to cope with null; tests of shader calls
    // use LoggingShader instead.
    std::unique_ptr<Karst::Platform::Effect> CreateEffect(const Karst::Platform::EffectSource&,
                                                          std::string& log) override {
        log = "the recording device compiles no effects";
        return nullptr;
    }

    std::vector<Draw> draws;
    std::vector<Karst::Platform::TextureId> destroyedTextures;
    std::vector<Karst::Platform::MeshId> destroyedMeshes;

private:
    // Everything is copied by value, so states that change or are restored after the draw do not
    // alter the record.
    Draw Current() const {
        Draw draw;
        draw.world = GetTransform(Karst::Platform::TransformKind::World);
        draw.texture = GetTexture();
        draw.states = States();
        return draw;
    }

    std::uint32_t lastHandle = 0;
};

// A shader that writes down every call a drawable makes on it.
class LoggingShader final : public Karst::DirectX::Shader::Base {
public:
    bool Load() override { return true; }
    // The pass is read at the moment of Begin, so the entry shows whether it was set in time.
    void Begin() override { calls.push_back("Begin " + std::to_string(Pass())); }
    void End() override { calls.push_back("End"); }
    void SetTexture(Karst::Platform::TextureId texture) override {
        calls.push_back("SetTexture " + std::to_string(texture));
    }
    void SetDiffuse(const glm::vec4& colour) override {
        // Only red and alpha are logged, and to_string writes six decimals: 0.5 appears as
        // 0.500000.
        calls.push_back("SetDiffuse " + std::to_string(colour.r) + " " + std::to_string(colour.a));
    }
    void SetWorld(const glm::mat4& matrix) override {
        // The log holds just the name, which keeps comparisons of call order simple; the matrix is
        // kept beside it, and only the last one.
        calls.push_back("SetWorld");
        world = matrix;
    }
    // The setters from here on leave no entry, so a test that compares the whole list does not see
    // them.
    void SetMatrixArray(const glm::mat4*, int) override {}
    void SetBlendCount(int) override {}
    void SetView(const glm::mat4&) override {}
    void SetProjection(const glm::mat4&) override {}
    void SetMatrices(const glm::mat4&, const glm::mat4&, const glm::mat4&) override {}

    std::vector<std::string> calls;
    glm::mat4 world{1.0f};
};

// The graphics services of a running game over a device of the test's choice: the device
// manager and the three resource caches, made and dropped in the game's order.
class GraphicsServices {
public:
    explicit GraphicsServices(std::unique_ptr<Karst::Platform::RenderDevice> device) {
        // Turned off before anything is made, so that no failure waits for a click. The destructor
        // does not turn the boxes on again.
        Karst::Platform::SetMessageBoxesEnabled(false);
        manager = std::make_unique<Karst::DirectX::Manager>();
        // The device goes in before the caches are made, so they find the manager complete.
        manager->AdoptDevice(std::move(device));
        textures = std::make_unique<Karst::DirectX::Texture::ResourceManager>();
        meshes = std::make_unique<Karst::DirectX::Mesh::ResourceManager>();
        animations = std::make_unique<Karst::DirectX::Animation::ResourceManager>();
    }
    ~GraphicsServices() {
        // The reverse of the order of making: the manager, and with it the device, goes last, so
        // it is still there while the caches are dropped.
        animations.reset();
        meshes.reset();
        textures.reset();
        manager.reset();
    }
    GraphicsServices(const GraphicsServices&) = delete;
    GraphicsServices& operator=(const GraphicsServices&) = delete;

    std::unique_ptr<Karst::DirectX::Manager> manager;
    std::unique_ptr<Karst::DirectX::Texture::ResourceManager> textures;
    std::unique_ptr<Karst::DirectX::Mesh::ResourceManager> meshes;
    std::unique_ptr<Karst::DirectX::Animation::ResourceManager> animations;
};

using Rgba = std::array<std::uint8_t, 4>;

/// Writes a picture of one colour.
inline std::string WritePlainPicture(const std::filesystem::path& path, int width, int height, Rgba colour) {
    // The same colour is returned for every pixel, alpha last. The returned string is what tests
    // pass on as the picture's name.
    return WritePicture(path, width, height, [colour](int, int) { return colour; });
}
