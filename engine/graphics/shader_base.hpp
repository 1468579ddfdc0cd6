#pragma once

#include "engine/platform/gpu_handles.hpp"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace Karst::Platform {
class Effect;
class RenderDevice;
} // namespace Karst::Platform

// A drawable's way of drawing through an effect file instead of the device's built-in
// shading. A drawable with a shader hands it its world matrix, texture and pass, calls
// Begin, draws, and calls End.
namespace Karst::DirectX::Shader {

class Base {
public:
    /// Takes the device manager's device.
    Base();
    virtual ~Base();
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    /// Loads the effect file; false (after saying why) when it cannot.
    virtual bool Load() = 0;
    /// Starts the selected pass.
    virtual void Begin();
    /// Ends the pass Begin started.
    virtual void End();
    void SetPass(int value) { pass = value; }
    virtual void SetTexture(Platform::TextureId texture) = 0;
    virtual void SetDiffuse(const glm::vec4& colour) = 0;
    /// World matrix of the next draw; view and projection come from the device's transforms.
    virtual void SetWorld(const glm::mat4& world);
    virtual void SetMatrixArray(const glm::mat4* matrices, int count) = 0;
    virtual void SetBlendCount(int count) = 0;
    virtual void SetView(const glm::mat4& matrix) = 0;
    virtual void SetProjection(const glm::mat4& matrix) = 0;
    /// world × view × projection, in the engine's order.
    virtual void SetMatrices(const glm::mat4& world, const glm::mat4& view, const glm::mat4& projection) = 0;
    /// Hands parameters changed after Begin to the running pass.
    void CommitChanges();
    /// Whether the pass gives each pixel its picture's alpha times the vertex alpha, and nothing
    /// less: only then does an opaque picture on opaque corners cover what lies beneath.
    virtual bool PassKeepsPictureAlpha(int) const { return false; }

    /// The loaded effect, or null before a successful Load.
    Platform::Effect* GetEffect() const { return effect.get(); }
    int Pass() const { return pass; }

protected:
    /// Reads and compiles an effect file; on failure shows the compiler's words under caption.
    bool LoadEffect(const std::string& path, const std::string& caption);

    Platform::RenderDevice* device;
    std::unique_ptr<Platform::Effect> effect;
    int pass = 0;
};

} // namespace Karst::DirectX::Shader
