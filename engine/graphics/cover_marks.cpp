#include "engine/graphics/cover_marks.hpp"

#include "engine/platform/render_device.hpp"

namespace Karst::DirectX::Primitive {
namespace {

/// The marks lie this many depth steps behind their boards: a board's own depth, reckoned from
/// other triangles of its plane, may land a step or two further than its mark's.
constexpr float kCoverDepthBias = 16.0f;

/// Depth tested and written as the stage's boards do it, no colour, nothing blended, no texture.
void SetMarkStates(Platform::RenderStates& states) {
    states.colourWriteEnable = false;
    states.alphaBlendEnable = false;
    states.alphaTestEnable = false;
    states.depthEnable = true;
    states.depthWriteEnable = true;
    states.depthFunction = Platform::CompareFunction::LessEqual;
    states.depthBias = kCoverDepthBias;
    states.cullMode = Platform::CullMode::None;
    states.colourOperation = Platform::TextureOperation::SelectDiffuse;
    states.alphaOperation = Platform::TextureOperation::SelectDiffuse;
}

} // namespace

void DrawCoverMarks(Platform::RenderDevice& device, const CoverMarks& marks) {
    if (marks.empty()) {
        return;
    }
    const Platform::RenderStates savedStates = device.States();
    const glm::mat4 savedWorld = device.GetTransform(Platform::TransformKind::World);
    SetMarkStates(device.States());
    device.SetTransform(Platform::TransformKind::World, glm::mat4(1.0f));
    device.SetTexture(Platform::kNoTexture);
    device.DrawUserPrimitives(Platform::PrimitiveType::TriangleList, BoardVertexLayout(), marks.data(),
                              static_cast<int>(marks.size()));
    device.SetTransform(Platform::TransformKind::World, savedWorld);
    device.States() = savedStates;
}

} // namespace Karst::DirectX::Primitive
