/*
 * Checks the effect that shows a mesh as a darkened silhouette and squashes it during a layer
 * switch. Creating the effect places a mesh that uses the silhouette shader; updates then change
 * the mesh's scale and the shader's black ratio. That ratio lives in the shader and not in the
 * effect, so the tests read it back from there. The fixture works inside a temporary folder,
 * because the shader file is found by a path relative to the current folder.
 */
#include "engine/graphics/silhouetter.hpp"
#include "engine/platform/effect.hpp"
#include "engine/platform/headless_render_device.hpp"
#include "game/effect/effect_manager.hpp"
#include "game/effect/silhouetting.hpp"
#include "tests/engine/graphics/graphics_test_support.hpp"
#include "tests/support/temp_folder.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

using Karst::DirectX::Shader::Silhouetter;

// The play scene's silhouette shader, loaded from the game's own effect file, over a headless device.
class Silhouettes : public testing::Test {
protected:
    // The current folder has to change first, since the directories and the copy's target are
    // relative paths. The source is built from the project's own folder, so the change does not
    // affect it.
    Silhouettes() {
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(folder.path);
        std::filesystem::create_directories("Resource/Shader");
        std::filesystem::copy_file(std::filesystem::path(QUILLOWBY_SOURCE_DIR) / Silhouetter::kEffectPath,
                                   Silhouetter::kEffectPath);
        shader = std::make_unique<Silhouetter>();
    }
    // The body runs before the members are destroyed, so the process has left the temporary folder
    // by the time that folder's object goes away.
    ~Silhouettes() override { std::filesystem::current_path(previousFolder); }

    // Loading waits for SetUp because a fatal assertion returns from its function, which a
    // constructor does not allow.
    void SetUp() override { ASSERT_TRUE(shader->Load()); }

    const Silhouetting& CreateSilhouette(std::int32_t duration, float scale) {
        EffectRequest request;
        request.type = kEffectSilhouetting;
        request.name = "Player";
        request.duration = duration;
        request.scale = scale;
        request.position = {3.0f, 20.0f, 1.0f};
        effects->Create(request);
        return dynamic_cast<const Silhouetting&>(*effects->Effects().back());
    }

    // The fallback of -1 lies outside the ratios expected here, 0 and 0.8, so a missing parameter
    // cannot pass for a real value.
    float BlackRatio() const { return shader->GetEffect()->GetFloat("g_fBlackRatio").value_or(-1.0f); }

    TempFolder folder;
    std::filesystem::path previousFolder;
    // Members are built in this order and destroyed in reverse, so the graphics services exist
    // before the shader and the effects and outlast both.
    GraphicsServices services{std::make_unique<Karst::Platform::HeadlessRenderDevice>(1024, 768)};
    std::unique_ptr<Silhouetter> shader;
    std::unique_ptr<EffectManager> effects = std::make_unique<EffectManager>();
};

TEST_F(Silhouettes, TheSilhouetteStandsBelowTheRequestThroughTheShaderStartingUndarkened) {
    // Starts from a darkened shader, so the 0 read later proves that creating the effect resets
    // the ratio.
    shader->GetEffect()->SetFloat("g_fBlackRatio", 0.8f);
    testing::internal::CaptureStderr(); // the test has no model file for the mesh
    const Silhouetting& silhouette = CreateSilhouette(0, 2.0f);
    testing::internal::GetCapturedStderr();

    const Karst::DirectX::Mesh::Instance& mesh = silhouette.Mesh();
    EXPECT_EQ(mesh.resourceName, "Player");
    EXPECT_EQ(mesh.Position(), glm::vec3(3.0f, 10.0f, 1.0f));
    EXPECT_EQ(mesh.shader, shader.get());
    EXPECT_EQ(mesh.scale, glm::vec3(2.0f));
    EXPECT_TRUE(mesh.autoDraw) << "the device manager's 3-D pass draws it";
    EXPECT_FLOAT_EQ(BlackRatio(), 0.0f);
    // A requested duration of 0 gives a life of 10 frames.
    EXPECT_EQ(silhouette.Life(), 10);
}

// Expected state after a number of updates. Here x and z are the mesh's scale factors, not its
// position.
struct SilhouetteFrame {
    int frame;
    float x;
    float z;
    float blackRatio;
};

void PrintTo(const SilhouetteFrame& silhouette, std::ostream* out) {
    *out << "frame " << silhouette.frame;
}

class SilhouetteFrames : public Silhouettes, public testing::WithParamInterface<SilhouetteFrame> {};

TEST_P(SilhouetteFrames, OverALayerSwitchTheSilhouetteIsSquashedHeldAndRestored) {
    testing::internal::CaptureStderr();
    const Silhouetting& silhouette = CreateSilhouette(24, 2.0f);
    testing::internal::GetCapturedStderr();
    for (int frame = 0; frame < GetParam().frame; ++frame) {
        effects->Update();
    }

    const glm::vec3 scale = silhouette.Mesh().scale;
    EXPECT_NEAR(scale.x, GetParam().x, 1e-4f);
    EXPECT_FLOAT_EQ(scale.y, 2.0f);
    EXPECT_NEAR(scale.z, GetParam().z, 1e-4f);
    EXPECT_FLOAT_EQ(BlackRatio(), GetParam().blackRatio);
}

// Life 24 at scale 2: squash over frames 1 to 7 (7.2 frames), hold over 8 to 16, restore over 17 to 23.
// The squash's last frame leaves the stretch at 1 + 1.5 × 7 / 7.2.
INSTANTIATE_TEST_SUITE_P(
    Table, SilhouetteFrames,
    testing::Values(
        SilhouetteFrame{1, 2.0f * (1.0f + 1.5f / 7.2f), 2.0f * (1.0f - 0.99f / 7.2f), 0.0f},
        SilhouetteFrame{7, 2.0f * (1.0f + 1.5f * 7.0f / 7.2f), 2.0f * (1.0f - 0.99f * 7.0f / 7.2f), 0.0f},
        SilhouetteFrame{8, 2.0f * (1.0f + 1.5f * 7.0f / 7.2f), 0.02f, 0.8f},
        SilhouetteFrame{16, 2.0f * (1.0f + 1.5f * 7.0f / 7.2f), 0.02f, 0.8f},
        SilhouetteFrame{17, 2.0f * (1.0f + 1.5f * 7.0f / 7.2f - 1.5f * 7.0f / 7.2f * (0.2f / 7.2f)),
                        2.0f * (0.99f * 0.2f / 7.2f + 0.01f), 0.8f},
        SilhouetteFrame{23, 2.0f * (1.0f + 1.5f * 7.0f / 7.2f - 1.5f * 7.0f / 7.2f * (6.2f / 7.2f)),
                        2.0f * (0.99f * 6.2f / 7.2f + 0.01f), 0.8f}));

// The mesh is left to the 3-D pass, so the manager's own draw must not begin a shader pass.
TEST_F(Silhouettes, TheEffectItselfDrawsNothing) {
    testing::internal::CaptureStderr();
    CreateSilhouette(0, 1.0f);
    testing::internal::GetCapturedStderr();
    EXPECT_NO_FATAL_FAILURE(effects->Draw());
    EXPECT_EQ(shader->GetEffect()->ActivePass(), -1) << "no pass was begun";
}

} // namespace
