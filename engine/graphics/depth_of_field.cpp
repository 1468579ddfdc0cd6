#include "engine/graphics/depth_of_field.hpp"

#include "engine/graphics/device_manager.hpp"
#include "engine/platform/effect.hpp"
#include "engine/platform/render_device.hpp"

#include <array>
#include <iostream>

namespace Karst::DirectX::Shader {
namespace {

constexpr int kSceneWidth = 1024;
constexpr int kSceneHeight = 768;
constexpr float kQuadDepth = 0.1f;
/// The depth test and the composite's arithmetic round differently: a hundredth of a level on
/// from where the blur reaches full, every pixel the test lets through is surely wholly blurred,
/// and a hundredth of a level short of where it starts, every pixel it holds back surely sharp.
constexpr float kDepthTestMargin = 0.01f;

/// One corner of the blur quads: a position already covering the target, four texel sets.
struct BlurVertex {
    float x, y, z;
    float texels[4][2];
};

/// One corner of the composite quad, in back-buffer pixels.
struct CompositeVertex {
    float x, y, z, rhw;
    float texels[4][2];
};

using Platform::VertexElement;
const Platform::VertexLayout kBlurLayout{VertexElement::Position, VertexElement::TexCoord, VertexElement::TexCoord,
                                         VertexElement::TexCoord, VertexElement::TexCoord};
const Platform::VertexLayout kCompositeLayout{VertexElement::ScreenPosition, VertexElement::TexCoord,
                                              VertexElement::TexCoord, VertexElement::TexCoord,
                                              VertexElement::TexCoord};

/// A texel set's rectangle: where the corners with base (0, 0) and (1, 1) sample.
using TexelRect = glm::vec4;

/// The rectangle of the whole texture moved by an offset.
TexelRect Shifted(float dx, float dy) { return {dx, dy, 1.0f + dx, 1.0f + dy}; }

/// The rectangle of the whole texture shrunk towards its centre on every side.
TexelRect Inset(float dx, float dy) { return {dx, dy, 1.0f - dx, 1.0f - dy}; }

std::array<TexelRect, 4> ShiftedSets(float dx, float dy) {
    return {Shifted(0, 0), Shifted(dx, 0), Shifted(0, dy), Shifted(dx, dy)};
}

} // namespace

DepthOfField::~DepthOfField() { ReleaseTargets(); }

bool DepthOfField::Load() {
    if (!LoadEffect(kEffectPath, kErrorCaption)) {
        return false;
    }
    targetWidth = kSceneWidth;
    targetHeight = kSceneHeight;
    effect->SetFloat("MAP_WIDTH", static_cast<float>(targetWidth));
    effect->SetFloat("MAP_HEIGHT", static_cast<float>(targetHeight));
    if (!MakeTargets()) {
        return false;
    }
    compositeSkipsFullyBlurred = device->IsSoftwareRasterizer();
    compositesInPlace = compositeSkipsFullyBlurred && device->ReadsPixelsItDraws();
    device->States().depthEnable = true;
    return true;
}

bool DepthOfField::MakeTargets() {
    targetResolution = Manager::context.sceneResolution;
    depthSurface = device->CreateDepthSurface(targetWidth, targetHeight, targetResolution);
    halfTextureA = device->CreateRenderTarget(targetWidth / 2, targetHeight / 2, targetResolution);
    halfTextureB = device->CreateRenderTarget(targetWidth / 2, targetHeight / 2, targetResolution);
    // The scene target waits for a frame that cannot be drawn in place: a software renderer
    // would otherwise keep a screen's worth of memory it never draws into.
    return HasTargets();
}

bool DepthOfField::HasTargets() const {
    return depthSurface != Platform::kBackBufferDepth && halfTextureA != Platform::kBackBuffer &&
           halfTextureB != Platform::kBackBuffer;
}

std::optional<Platform::RenderTargetId> DepthOfField::CaptureTarget() {
    if (!HasTargets()) {
        return std::nullopt;
    }
    // The stage goes straight where the composite lands when it may be composited there.
    if (CapturesInPlace()) {
        return savedTarget;
    }
    if (sceneTexture == Platform::kBackBuffer) {
        sceneTexture = device->CreateRenderTarget(targetWidth, targetHeight, targetResolution);
    }
    if (sceneTexture == Platform::kBackBuffer) {
        return std::nullopt;
    }
    return sceneTexture;
}

void DepthOfField::ReleaseTargets() {
    if (device == nullptr) {
        return;
    }
    device->DestroyRenderTarget(halfTextureB);
    device->DestroyRenderTarget(halfTextureA);
    device->DestroyRenderTarget(sceneTexture);
    device->DestroyDepthSurface(depthSurface);
    halfTextureB = halfTextureA = sceneTexture = Platform::kBackBuffer;
    depthSurface = Platform::kBackBufferDepth;
}

void DepthOfField::SetCentreAndScale() {
    effect->SetVector("vCenter", {0.0f, 0.0f, 0.0f, vCenterW});
    effect->SetVector("vScale", {1.0f, 1.0f, 1.0f, vScaleW});
}

void DepthOfField::BeginCapture() {
    if (effect == nullptr) {
        return;
    }
    if (targetResolution != Manager::context.sceneResolution) {
        ReleaseTargets();
        MakeTargets();
    }
    savedTarget = device->GetRenderTarget();
    savedDepthSurface = device->GetDepthSurface();
    savedViewport = device->GetViewport();
    // The effect keeps the device's states while the stage is drawn and gives them back at the end.
    savedStates = device->States();
    capturedTarget = CaptureTarget();
    if (!capturedTarget) {
        if (!warnedWithoutTargets) {
            std::cerr
                << "quillowby: no room for the depth of field's targets; the stage is drawn without it\n";
            warnedWithoutTargets = true;
        }
        return;
    }
    device->SetRenderTarget(*capturedTarget);
    device->SetDepthSurface(depthSurface);
    device->SetViewport({0, 0, targetWidth, targetHeight, 0.0f, 1.0f});
    device->Clear(kCaptureClearColour, 1.0f);
    // Nothing reads the stage's alpha, and the composite's is opaque: drawn in place, the pixels
    // that stay sharp keep the opaque alpha of the clear.
    device->States().alphaWriteEnable = false;
    SetCentreAndScale();
}

void DepthOfField::EndCapture() {
    if (effect == nullptr || !capturedTarget) {
        return;
    }
    const Platform::RenderTargetId blurred = RunBlurChain();
    device->SetRenderTarget(savedTarget);
    device->SetDepthSurface(savedDepthSurface);
    device->SetViewport(savedViewport);
    if (capturedTarget == savedTarget) {
        device->ClearDepth(1.0f);
        CompositeInPlace(blurred);
    } else {
        device->Clear(kCaptureClearColour, 1.0f);
        Composite(blurred);
    }
    effect->SetTexture("SrcTex", Platform::kNoTexture);
    effect->SetTexture("BlurTex", Platform::kNoTexture);
    effect->SetTexture("SceneDepthTex", Platform::kNoTexture);
    device->States() = savedStates;
    device->States().depthEnable = true;
}

Platform::RenderTargetId DepthOfField::RunBlurChain() {
    // One texel of the captured stage, however fine it was drawn.
    const float dx = 1.0f / (static_cast<float>(targetWidth) * targetResolution);
    const float dy = 1.0f / (static_cast<float>(targetHeight) * targetResolution);
    device->States().depthEnable = false;
    device->States().alphaBlendEnable = false;
    device->States().alphaTestEnable = false;
    device->States().cullMode = Platform::CullMode::None;

    effect->SetTexture("SrcTex", device->RenderTargetTexture(*capturedTarget));
    if (layerMoveFlag) {
        // A zoom blur: the four sets see the frame shrunk by 0, 1, 2 and 3 steps on every side.
        // The steps are screen pixels, so the zoom reaches as far at any resolution.
        const float b = blurOffset * targetResolution;
        DrawBlurQuad({Inset(0, 0), Inset(b * dx, b * dy), Inset(2 * b * dx, 2 * b * dy),
                      Inset(3 * b * dx, 3 * b * dy)},
                     halfTextureA, kZoomBlurPass);
        // While a layer switch runs, the smoothing steps read every texel at its own centre:
        // they would only copy the zoomed frame back and forth unchanged.
        return halfTextureA;
    }
    // Each half-size pixel averages a 2 x 2 block of scene texels.
    DrawBlurQuad(ShiftedSets(dx, dy), halfTextureA, kBoxBlurPass);

    const std::array<TexelRect, 4> smoothing = ShiftedSets(0.5f * dx, 0.5f * dy);
    const Platform::RenderTargetId steps[3][2] = {
        {halfTextureA, halfTextureB}, {halfTextureB, halfTextureA}, {halfTextureA, halfTextureB}};
    for (const auto& step : steps) {
        effect->SetTexture("SrcTex", device->RenderTargetTexture(step[0]));
        DrawBlurQuad(smoothing, step[1], kBoxBlurPass);
    }
    return halfTextureB;
}

void DepthOfField::DrawBlurQuad(const std::array<glm::vec4, 4>& sets, Platform::RenderTargetId target,
                                PassNumber blurPass) {
    static constexpr float kCornerX[4] = {-1.0f, 1.0f, 1.0f, -1.0f};
    static constexpr float kCornerY[4] = {1.0f, 1.0f, -1.0f, -1.0f};
    static constexpr bool kRight[4] = {false, true, true, false};
    static constexpr bool kBottom[4] = {false, false, true, true};
    BlurVertex quad[4]{};
    for (int corner = 0; corner < 4; ++corner) {
        quad[corner] = {kCornerX[corner], kCornerY[corner], kQuadDepth, {}};
        for (int set = 0; set < 4; ++set) {
            quad[corner].texels[set][0] = kRight[corner] ? sets[set].z : sets[set].x;
            quad[corner].texels[set][1] = kBottom[corner] ? sets[set].w : sets[set].y;
        }
    }
    device->SetRenderTarget(target);
    device->SetDepthSurface(Platform::kNoDepthSurface);
    device->SetViewport({0, 0, targetWidth / 2, targetHeight / 2, 0.0f, 1.0f});
    effect->BeginPass(blurPass);
    device->DrawUserPrimitives(Platform::PrimitiveType::TriangleFan, kBlurLayout, quad, 4);
    effect->EndPass();
}

bool DepthOfField::CapturesInPlace() const {
    return compositesInPlace && targetResolution == device->TargetResolution(savedTarget) &&
           device->RenderTargetTexture(savedTarget) != Platform::kNoTexture && CoversTarget(savedViewport);
}

bool DepthOfField::CoversTarget(const Platform::Viewport& area) const {
    return area.x == 0 && area.y == 0 && area.width == targetWidth && area.height == targetHeight;
}

void DepthOfField::SetCompositeInputs(Platform::RenderTargetId blurred) {
    SetCentreAndScale();
    effect->SetTexture("SrcTex", device->RenderTargetTexture(*capturedTarget));
    effect->SetTexture("BlurTex", device->RenderTargetTexture(blurred));
    // Our composite reads each pixel's depth to tell the player's level from those behind it.
    effect->SetTexture("SceneDepthTex", device->DepthSurfaceTexture(depthSurface));
    effect->SetMatrix("matView", device->GetTransform(Platform::TransformKind::View));
    effect->SetMatrix("matProj", device->GetTransform(Platform::TransformKind::Projection));
    effect->SetFloat("g_fSharpLevels", kSharpLevels);
    effect->SetFloat("g_fBlurRampLevels", kBlurRampLevels);
    Platform::RenderStates& states = device->States();
    states.depthEnable = false;
    states.alphaBlendEnable = false;
    states.cullMode = Platform::CullMode::None;
}

void DepthOfField::Composite(Platform::RenderTargetId blurred) {
    SetCompositeInputs(blurred);
    Platform::RenderStates& states = device->States();
    if (targetResolution != device->TargetResolution(savedTarget)) {
        DrawCompositeQuad(kQuadDepth, kCompositePass);
        return;
    }
    // Drawn as finely as the target it lands on, a pixel's own texel is read directly, cheaper
    // than a filtered read there.
    // The stage's depth lines up with the pixels only where the composite covers the whole target.
    const std::optional<float> fullyBlurred =
        compositeSkipsFullyBlurred && CoversTarget(savedViewport) ? FullyBlurredDepth() : std::nullopt;
    if (!fullyBlurred) {
        DrawCompositeQuad(kQuadDepth, kFullSizeCompositePass);
        return;
    }
    // The stage's own depth, tested and never written, splits the frame in two: the far part
    // takes the blurred frame alone, the rest gets the whole composite.
    device->SetDepthSurface(depthSurface);
    states.depthEnable = true;
    states.depthWriteEnable = false;
    states.depthFunction = Platform::CompareFunction::LessEqual;
    DrawCompositeQuad(*fullyBlurred, kFullyBlurredPass);
    states.depthFunction = Platform::CompareFunction::Greater;
    DrawCompositeQuad(*fullyBlurred, kFullSizeCompositePass);
    device->SetDepthSurface(savedDepthSurface);
}

void DepthOfField::CompositeInPlace(Platform::RenderTargetId blurred) {
    SetCompositeInputs(blurred);
    // The stage's own depth, tested and never written, picks what to draw: the far part takes the
    // blurred frame alone and is marked in the stencil; the rest, but for what stays sharp, gets
    // the whole composite, each pixel reading the sharp one it replaces. What stays sharp is
    // already there, as drawn.
    Platform::RenderStates& states = device->States();
    device->SetDepthSurface(depthSurface);
    states.depthEnable = true;
    states.depthWriteEnable = false;
    if (const std::optional<float> fullyBlurred = FullyBlurredDepth()) {
        states.depthFunction = Platform::CompareFunction::LessEqual;
        states.stencilEnable = true;
        states.stencilFunction = Platform::CompareFunction::Always;
        states.stencilReference = 1;
        states.stencilWriteEnable = true;
        DrawCompositeQuad(*fullyBlurred, kFullyBlurredPass);
        states.stencilFunction = Platform::CompareFunction::Equal;
        states.stencilReference = 0;
        states.stencilWriteEnable = false;
    }
    // While a layer switch runs, its zoom blurs every pixel a little: none stays as drawn.
    const bool zooming = effect->GetFloat("g_fBlurPixelRange").value_or(0.0f) > 0.0f;
    const std::optional<float> lastSharp =
        zooming ? std::nullopt : DepthAtLevelsBehind(kSharpLevels - kDepthTestMargin);
    states.depthEnable = lastSharp.has_value();
    states.depthFunction = Platform::CompareFunction::Less;
    device->SeeDrawnPixels();
    DrawCompositeQuad(lastSharp.value_or(kQuadDepth), kFullSizeCompositePass);
    states.stencilEnable = false;
    device->SetDepthSurface(savedDepthSurface);
}

std::optional<float> DepthOfField::FullyBlurredDepth() const {
    return DepthAtLevelsBehind(kSharpLevels + kBlurRampLevels + kDepthTestMargin);
}

std::optional<float> DepthOfField::DepthAtLevelsBehind(float levels) const {
    const std::optional<float> activeDepthZ = effect->GetFloat("g_fActiveDepthZ");
    const std::optional<float> layerDistance = effect->GetFloat("g_fLayerDistance");
    if (!activeDepthZ || !layerDistance || !(*layerDistance > 0.0f)) {
        return std::nullopt;
    }
    // The composite's own reckoning, backwards: from levels behind the player to view distance
    // to depth, d = A + B / z.
    const glm::mat4& view = device->GetTransform(Platform::TransformKind::View);
    const glm::mat4& projection = device->GetTransform(Platform::TransformKind::Projection);
    const float activeViewZ = (view * glm::vec4(0.0f, 0.0f, *activeDepthZ, 1.0f)).z;
    const float viewZ = activeViewZ + levels * *layerDistance;
    if (!(viewZ > 0.0f)) {
        return std::nullopt;
    }
    const float depth = projection[2][2] + projection[3][2] / viewZ;
    if (!(depth > 0.0f && depth < 1.0f)) {
        return std::nullopt;
    }
    return depth;
}

void DepthOfField::DrawCompositeQuad(float depth, PassNumber compositePass) {
    const auto width = static_cast<float>(savedViewport.width);
    const auto height = static_cast<float>(savedViewport.height);
    // Pixel centres lie half a pixel in, as texel centres do: the corners' texture coordinates
    // put every pixel on the texel under it, so a frame drawn at full size comes through as it is.
    const CompositeVertex quad[4] = {{0, 0, depth, 1, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
                                     {width, 0, depth, 1, {{1, 0}, {1, 0}, {1, 0}, {0, 0}}},
                                     {width, height, depth, 1, {{1, 1}, {1, 1}, {1, 1}, {0, 0}}},
                                     {0, height, depth, 1, {{0, 1}, {0, 1}, {0, 1}, {0, 0}}}};
    effect->BeginPass(compositePass);
    device->DrawUserPrimitives(Platform::PrimitiveType::TriangleFan, kCompositeLayout, quad, 4);
    effect->EndPass();
}

void DepthOfField::SetTexture(Platform::TextureId texture) {
    if (effect != nullptr) {
        effect->SetTexture("SrcTex", texture);
    }
}

void DepthOfField::SetMatrixArray(const glm::mat4* matrices, int count) {
    if (effect != nullptr) {
        effect->SetMatrixArray("matWorld", matrices, count);
    }
}

void DepthOfField::SetBlendCount(int count) {
    if (effect != nullptr) {
        effect->SetInt("iBlendNum", count);
    }
}

void DepthOfField::SetView(const glm::mat4& matrix) {
    if (effect != nullptr) {
        effect->SetMatrix("matView", matrix);
    }
}

void DepthOfField::SetProjection(const glm::mat4& matrix) {
    if (effect != nullptr) {
        effect->SetMatrix("matProj", matrix);
    }
}

void DepthOfField::SetMatrices(const glm::mat4& world, const glm::mat4& view, const glm::mat4& projection) {
    if (effect != nullptr) {
        effect->SetMatrix("mWVP", projection * view * world);
    }
}

} // namespace Karst::DirectX::Shader
