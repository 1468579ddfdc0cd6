#pragma once

#include "engine/platform/effect.hpp"
#include "engine/platform/effect_source.hpp"

#include <epoxy/gl.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

// An effect compiled for OpenGL: one program per pass. While a pass is active the device
// shades its draws with that pass's program, fed with the effect's parameters.
namespace Karst::Platform {

class GlEffect final : public Effect {
public:
    /// Finds the OpenGL texture of a texture handle.
    using TextureResolver = std::function<GLuint(TextureId)>;
    /// Told which effect (or null) shades the device's draws from now on.
    using ActivationListener = std::function<void(GlEffect*)>;

    /// Compiles every pass; null with the compiler's words in log when one fails.
    static std::unique_ptr<GlEffect> Compile(const EffectSource& source, TextureResolver resolver,
                                             ActivationListener listener, std::string& log);
    ~GlEffect() override;

    void BeginPass(int pass) override;
    void EndPass() override;
    void CommitChanges() override;

    /// The program of the active pass, or 0.
    GLuint ActiveProgram() const;

private:
    /// What a pass's program has been given so far: where each parameter lives in it (-1: not
    /// used) and the revision it last received.
    struct ProgramState {
        GLuint program = 0;
        std::map<std::string, GLint> locations;
        std::map<std::string, std::uint64_t> uploaded;
    };

    GlEffect(std::map<int, GLuint> programs, TextureResolver resolver, ActivationListener listener);
    void Upload(ProgramState& state);
    GLint Location(ProgramState& state, const std::string& name);

    std::map<int, ProgramState> programs;
    TextureResolver resolveTexture;
    ActivationListener activate;
};

} // namespace Karst::Platform
