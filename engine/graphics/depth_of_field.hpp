#pragma once

#include "engine/core/singleton.hpp"
#include "engine/graphics/shader_base.hpp"
#include "engine/platform/render_states.hpp"

#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <optional>

// The look of play: the stage is drawn into a scene target of its own (or, on a software
// renderer, straight into the back buffer), each board plain, as a flat silhouette (levels in
// front of the player) or faded towards the background (levels behind); then a half-size copy
// is blurred (zoom-blurred while a layer switch runs) and composited with the sharp frame onto
// the back buffer, the player's level sharp and the levels behind it blurrier.
namespace Karst::DirectX::Shader {

class DepthOfField final : public Base, public Interface::Singleton<DepthOfField> {
public:
    static constexpr const char* kEffectPath = "Resource/Shader/DepthOfField.fx";
    static constexpr const char* kErrorCaption = "SHADER_LOAD_ERROR : DoF";
    static constexpr std::uint32_t kCaptureClearColour = 0xFF2080F0u;

    /// Pass numbers of the effect.
    enum PassNumber {
        kPlainPass = 0,
        kSilhouettePass = 1,
        kBehindPass = 2,
        kZoomBlurPass = 3,
        kCompositePass = 4,
        kSkinnedPass = 5,
        kBoxBlurPass = 6,
        kFullSizeCompositePass = 7,
        kFullyBlurredPass = 8
    };

    /// Levels behind the player that the composite keeps sharp, and over how many more levels
    /// the blur then grows to full.
    static constexpr float kSharpLevels = 0.5f;
    static constexpr float kBlurRampLevels = 2.5f;

    ~DepthOfField() override;

    bool PassKeepsPictureAlpha(int drawnPass) const override {
        return drawnPass == kPlainPass || drawnPass == kBehindPass || drawnPass == kSkinnedPass;
    }

    /// Loads the effect and makes the stage's depth surface and the two half-size targets.
    bool Load() override;
    /// Starts drawing the stage into the scene target, or straight into the current target when
    /// it may be composited in place (nothing without an effect).
    void BeginCapture();
    /// Blurs the half-size copy and composites both onto the back buffer (nothing without an effect).
    void EndCapture();

    void SetTexture(Platform::TextureId texture) override;
    void SetDiffuse(const glm::vec4&) override {}
    void SetMatrixArray(const glm::mat4* matrices, int count) override;
    void SetBlendCount(int count) override;
    void SetView(const glm::mat4& matrix) override;
    void SetProjection(const glm::mat4& matrix) override;
    void SetMatrices(const glm::mat4& world, const glm::mat4& view, const glm::mat4& projection) override;

    float vCenterW = 0.1f;
    float vScaleW = 3.0f;
    int targetWidth = 0;
    int targetHeight = 0;
    /// The zoom-blur step in scene texels, written by the layer-switch effects every frame.
    float blurOffset = 0.0f;
    /// Whether a layer switch runs; set before drawing through the shader.
    bool layerMoveFlag = false;
    /// Whether a full-size composite finds the wholly blurred part of the frame with the depth
    /// test and draws it with the blurred frame alone. Set at Load for a software renderer,
    /// which shades only what passes the test; on a graphics card the single pass is cheap, and
    /// testing against a depth buffer the pass also reads is best left to drivers known for it.
    bool compositeSkipsFullyBlurred = false;
    /// Whether the stage is drawn straight into the target the composite lands on, so that the
    /// composite leaves the pixels that stay sharp as they are and draws only the rest, each
    /// reading the sharp pixel it replaces. Set at Load for a software renderer that lets a draw
    /// read what it draws; used while the stage is drawn as finely as that target and covers it.
    bool compositesInPlace = false;

private:
    void SetCentreAndScale();
    /// Blurs the captured stage at half size; gives the half-size target the blurred frame is in.
    Platform::RenderTargetId RunBlurChain();
    void DrawBlurQuad(const std::array<glm::vec4, 4>& sets, Platform::RenderTargetId target,
                      PassNumber blurPass);
    /// Whether this frame's stage goes straight into the saved target.
    bool CapturesInPlace() const;
    bool CoversTarget(const Platform::Viewport& area) const;
    void SetCompositeInputs(Platform::RenderTargetId blurred);
    void Composite(Platform::RenderTargetId blurred);
    /// The composite onto the target the stage was drawn into.
    void CompositeInPlace(Platform::RenderTargetId blurred);
    /// The depth from which every pixel of the stage is wholly blurred; nothing while the
    /// player's level or the layers' spacing is unknown, or the depth lies outside the view.
    std::optional<float> FullyBlurredDepth() const;
    /// The depth that lies levels behind the player's level; nothing while the player's level or
    /// the layers' spacing is unknown, or the depth lies outside the view.
    std::optional<float> DepthAtLevelsBehind(float levels) const;
    void DrawCompositeQuad(float depth, PassNumber compositePass);
    /// Makes the depth surface and the half-size targets; false when the device has no room.
    bool MakeTargets();
    bool HasTargets() const;
    /// Where this frame's stage is to be drawn, making the scene target when it is needed for
    /// the first time; nothing when the device has no room for it.
    std::optional<Platform::RenderTargetId> CaptureTarget();
    void ReleaseTargets();

    Platform::DepthSurfaceId depthSurface = Platform::kBackBufferDepth;
    Platform::RenderTargetId sceneTexture = Platform::kBackBuffer;
    /// Where this frame's stage is drawn: the scene target, or the saved target itself; nothing
    /// when it is drawn as it is, without the depth of field.
    std::optional<Platform::RenderTargetId> capturedTarget;
    bool warnedWithoutTargets = false;
    Platform::RenderTargetId halfTextureA = Platform::kBackBuffer;
    Platform::RenderTargetId halfTextureB = Platform::kBackBuffer;
    /// The resolution the targets were made at.
    float targetResolution = 1.0f;
    Platform::RenderTargetId savedTarget = Platform::kBackBuffer;
    Platform::DepthSurfaceId savedDepthSurface = Platform::kBackBufferDepth;
    Platform::Viewport savedViewport;
    Platform::RenderStates savedStates;
};

} // namespace Karst::DirectX::Shader
