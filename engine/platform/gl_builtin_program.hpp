#pragma once

#include "engine/platform/render_states.hpp"

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include <array>
#include <string>

// The shading of draws that apply no effect of their own, as the fixed pipeline does it:
// texture stage 0 combines the texel and the diffuse colour, then the alpha test.
namespace Karst::Platform {

class GlBuiltInProgram final {
public:
    /// False with the reason in log when the driver refuses it.
    bool Create(std::string& log);
    void Destroy();
    /// Makes the program current with the states and transform of the next draw; false when the
    /// driver refuses the shading these states need, and the draw should be skipped.
    bool Use(const RenderStates& states, const glm::mat4& transform, bool screenSpace, float targetWidth,
             float targetHeight, bool hasTexture);

private:
    /// The states a draw's shading depends on, other than the alpha reference. Each choice gets
    /// a program of its own with the choice written in as constants: a software renderer runs
    /// every branch of a shader for every pixel, so branching on uniforms costs a full-screen
    /// draw about a quarter more.
    struct Choice {
        int colourOperation = 0;
        int alphaOperation = 0;
        int alphaFunction = 0;
        bool textured = false;
    };
    struct Variant {
        GLuint program = 0;
        bool refused = false;
        GLint transform = -1;
        GLint screenSpace = -1;
        GLint targetSize = -1;
        GLint alphaReference = -1;
    };
    static constexpr int kOperationCount = 3;
    static constexpr int kAlphaFunctionCount = static_cast<int>(CompareFunction::Always) + 1;
    static constexpr int kChoiceCount = 2 * kOperationCount * kOperationCount * kAlphaFunctionCount;

    static Choice ChoiceFor(const RenderStates& states, bool textured);
    static int IndexOf(const Choice& choice);
    /// The opening of the fragment stage that writes the choice in.
    static std::string ConstantsOf(const Choice& choice);
    /// The variant for a choice, linked on first use; nullptr once the driver has refused it.
    Variant* VariantFor(const Choice& choice, std::string& log);

    std::array<Variant, kChoiceCount> variants{};
};

} // namespace Karst::Platform
