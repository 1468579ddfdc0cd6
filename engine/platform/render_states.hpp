#pragma once

#include <cstdint>

// The fixed-function render states the game sets. The engine writes them as it would on
// the original device; the OpenGL device applies them before each draw.
namespace Karst::Platform {

enum class CullMode { None, Clockwise, CounterClockwise };
enum class CompareFunction { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class BlendFactor { Zero, One, SourceAlpha, InverseSourceAlpha, SourceColour, InverseSourceColour };
/// How texture stage 0 makes a pixel's colour or alpha from the texel and the diffuse colour.
enum class TextureOperation { Modulate, SelectTexture, SelectDiffuse };
/// How texture stage 0 reads between texels: filtered from the four nearest, or the nearest alone.
enum class TextureFilter { Linear, Point };

struct RenderStates {
    CullMode cullMode = CullMode::CounterClockwise;
    bool depthEnable = true;
    bool depthWriteEnable = true;
    /// The depth test: a pixel is drawn where its depth compares so with the buffer's.
    CompareFunction depthFunction = CompareFunction::LessEqual;
    bool alphaBlendEnable = false;
    BlendFactor sourceBlend = BlendFactor::One;
    BlendFactor destinationBlend = BlendFactor::Zero;
    bool alphaTestEnable = false;
    std::uint8_t alphaReference = 0;
    CompareFunction alphaFunction = CompareFunction::Always;
    TextureOperation colourOperation = TextureOperation::Modulate;
    TextureOperation alphaOperation = TextureOperation::SelectTexture;
    TextureFilter textureFilter = TextureFilter::Linear;
    /// Off for a draw that only marks depth.
    bool colourWriteEnable = true;
    /// Off to keep the target's alpha as it is while colour is drawn.
    bool alphaWriteEnable = true;
    /// How many of the depth buffer's smallest steps drawn depth is pushed away from the eye.
    float depthBias = 0.0f;
    /// The stencil test beside the depth test: a pixel is drawn where the reference compares so
    /// with the stencil buffer's value; with stencilWriteEnable a pixel drawn leaves the reference there.
    bool stencilEnable = false;
    CompareFunction stencilFunction = CompareFunction::Always;
    std::uint8_t stencilReference = 0;
    bool stencilWriteEnable = false;

    bool operator==(const RenderStates&) const = default;
};

/// A picture put down as it is: its texels taken whole, nothing blended in, no test, no depth,
/// no side culled.
inline void SetPlainCopyStates(RenderStates& states) {
    states.alphaBlendEnable = false;
    states.alphaTestEnable = false;
    states.depthEnable = false;
    states.depthWriteEnable = false;
    states.cullMode = CullMode::None;
    states.colourOperation = TextureOperation::SelectTexture;
    states.alphaOperation = TextureOperation::SelectTexture;
}

/// The region of the back buffer drawn into, with its depth range.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float minZ = 0.0f;
    float maxZ = 1.0f;

    bool operator==(const Viewport&) const = default;
};

} // namespace Karst::Platform
