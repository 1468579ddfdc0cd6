#include "captured_scene_fixture.hpp"
#include "engine/graphics/board_polygon.hpp"
#include "engine/graphics/camera_manager.hpp"
#include "engine/graphics/depth_of_field.hpp"
#include "engine/graphics/device_manager.hpp"
#include "engine/platform/effect.hpp"
#include "tests/render/pixel_colors.hpp"
#include "tests/support/temp_folder.hpp"

#include <cmath>
#include <filesystem>
#include <glm/ext/matrix_transform.hpp>
#include <system_error>
#include <utility>
#include <vector>

namespace {

using Karst::DirectX::Shader::DepthOfField;

using Karst::DirectX::Primitive::BoardVertex;

/// Makes `folder` the working folder until it goes out of scope, then goes back to the folder
/// it came from, however the test ends, so the tests after it still find the game's files.
class WorkingFolder final {
public:
    explicit WorkingFolder(const std::filesystem::path& folder) : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    const std::filesystem::path previous;
};

/// The stage's look: the effect loaded, the camera 20 units in front of the player's level at z 0.
class DepthOfFieldTest : public CapturedSceneTest {
protected:
    void SetUp() override {
        SetUpScene(20.0f);
        effect->SetFloat("g_fLayerDistance", 1.0f);
        effect->SetVector("g_v4BGColor", {1.0f, 0.7f, 0.7f, 1.0f});
        effect->SetInt("DRAW_BG_LAYER_NUM", 10);
        Karst::Platform::Image white{1, 1, {255, 255, 255, 255}};
        whiteTexture = device->CreateTexture(white);
    }
    /// A square board of colour at (x, y, z) drawn through the shader with a pass, showing a
    /// picture or, without one, plain white.
    void DrawBoard(glm::vec3 centre, float halfSize, int pass, std::uint32_t colour = 0xFFFFFFFFu,
                   Karst::Platform::TextureId picture = Karst::Platform::kNoTexture) {
        const BoardVertex fan[4] = {{-halfSize, -halfSize, 0, colour, 0, 1},
                                    {-halfSize, halfSize, 0, colour, 0, 0},
                                    {halfSize, halfSize, 0, colour, 1, 0},
                                    {halfSize, -halfSize, 0, colour, 1, 1}};
        shader->SetWorld(glm::translate(glm::mat4(1.0f), centre));
        shader->SetTexture(picture != Karst::Platform::kNoTexture ? picture : whiteTexture);
        shader->SetPass(pass);
        shader->Begin();
        device->DrawUserPrimitives(Karst::Platform::PrimitiveType::TriangleFan,
                                  Karst::DirectX::Primitive::BoardVertexLayout(), fan, 4);
        shader->End();
    }

    static int Distance(const Pixel& a, const Pixel& b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    }

    Karst::Platform::TextureId whiteTexture = Karst::Platform::kNoTexture;
};

TEST_F(DepthOfFieldTest, AnEmptyCaptureCompositesToItsClearColour) {
    ASSERT_TRUE(device->BeginScene());
    shader->BeginCapture();
    shader->EndCapture();
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{512, 384}, std::pair{1023, 767}}) {
        EXPECT_EQ(PixelAt(x, y), (Pixel{0x20, 0x80, 0xF0, 0xFF})) << x << ", " << y;
    }
    EXPECT_EQ(device->GetRenderTarget(), Karst::Platform::kBackBuffer) << "the back buffer is the target again";
}

TEST_F(DepthOfFieldTest, ASilhouetteAtThePlayersLevelIsExactlyTheSilhouetteColour) {
    ASSERT_TRUE(device->BeginScene());
    shader->BeginCapture();
    effect->SetVector("g_v4SilhouetteColor", {0.7f, 0.5f, 0.5f, 1.0f});
    DrawBoard({0, 0, 0}, 4.0f, DepthOfField::kSilhouettePass);
    shader->EndCapture();
    const Pixel pixel = PixelAt(512, 384);
    EXPECT_NEAR(pixel[0], 0.7 * 255, 1.0);
    EXPECT_NEAR(pixel[1], 0.5 * 255, 1.0);
    EXPECT_NEAR(pixel[2], 0.5 * 255, 1.0);
}

TEST_F(DepthOfFieldTest, BoardsBehindThePlayerFadeTowardsTheBackgroundTheDeeperTheyLie) {
    ASSERT_TRUE(device->BeginScene());
    shader->BeginCapture();
    const float levels[] = {1.0f, 3.0f, 6.0f};
    // 307 pixels left of the middle, in the middle, 307 pixels right, as seen from 20 units away.
    const float columns[] = {-6.63f, 0.0f, 6.63f};
    for (int i = 0; i < 3; ++i) {
        // Farther boards are moved and grown with their distance, so each fills its column on screen.
        const float z = levels[i];
        const float perspective = (20 + z) / 20;
        effect->SetFloat("g_fDepthZ", z + 0.1f);
        DrawBoard({columns[i] * perspective, 0, z}, 3.0f * perspective, DepthOfField::kBehindPass, 0xFF000000u);
    }
    shader->EndCapture();
    const Pixel background{255, 179, 179, 255};
    const int near = Distance(PixelAt(512 - 307, 384), background);
    const int middle = Distance(PixelAt(512, 384), background);
    const int far = Distance(PixelAt(512 + 307, 384), background);
    EXPECT_GT(near, middle);
    EXPECT_GT(middle, far);
}

TEST_F(DepthOfFieldTest, TheZoomBlurOfALayerSwitchSmearsAnEdgeThatIsSharpWithoutIt) {
    const auto edgeSpread = [&](bool switching) {
        shader->layerMoveFlag = switching;
        shader->blurOffset = switching ? 30.0f : 0.0f;
        effect->SetFloat("g_fBlurPixelRange", switching ? 30.0f : 0.0f);
        device->SetRenderTarget(Karst::Platform::kBackBuffer);
        shader->BeginCapture();
        // A black board covering the left quarter of the frame at the player's level: the zoom
        // blur moves nothing at the middle of the frame, and more the farther out.
        DrawBoard({-5.52f - 20.0f, 0, 0}, 20.0f, DepthOfField::kPlainPass, 0xFF000000u);
        shader->EndCapture();
        // How much the pixels just beside the edge differ from the flat colours either side.
        Karst::Platform::Image frame;
        device->ReadBackBuffer(frame);
        const auto red = [&](int x) { return static_cast<int>(frame.rgba[(384 * 1024 + x) * 4]); };
        int smeared = 0;
        for (int x = 236; x < 276; ++x) {
            smeared += red(x) != 0 && red(x) != 0x20 ? 1 : 0;
        }
        return smeared;
    };
    ASSERT_TRUE(device->BeginScene());
    const int sharp = edgeSpread(false);
    const int blurred = edgeSpread(true);
    EXPECT_LE(sharp, 2);
    EXPECT_GE(blurred, 10);
}

TEST_F(DepthOfFieldTest, ALayerSwitchShowsThisFramesStageWhollyBlurredNotAnEarlierFrames) {
    const auto frameOf = [&](bool switching, std::uint32_t colour) {
        shader->layerMoveFlag = switching;
        shader->blurOffset = switching ? 2.0f : 0.0f;
        effect->SetFloat("g_fBlurPixelRange", switching ? 30.0f : 0.0f);
        device->SetRenderTarget(Karst::Platform::kBackBuffer);
        shader->BeginCapture();
        DrawBoard({0, 0, 0}, 40.0f, DepthOfField::kPlainPass, colour);
        shader->EndCapture();
        return PixelAt(512, 384);
    };
    ASSERT_TRUE(device->BeginScene());
    EXPECT_EQ(frameOf(false, 0xFFFF0000u), (Pixel{255, 0, 0, 255}));
    // A flat frame blurs to itself: only a blur of an earlier frame could show any red.
    EXPECT_EQ(frameOf(true, 0xFF00FF00u), (Pixel{0, 255, 0, 255}));
}

struct HalfResolutionCase {
    const char* name;
    /// Texels per pixel of the back buffer the half-resolution stage lands on.
    float backBufferResolution;
};

class DepthOfFieldHalfResolutionTest : public DepthOfFieldTest,
                                       public testing::WithParamInterface<HalfResolutionCase> {};

TEST_P(DepthOfFieldHalfResolutionTest, AStageDrawnAtHalfResolutionShowsTheSamePicturesInTheSamePlaces) {
    // A board at the player's level over the left half of the middle, and a screen-space
    // rectangle (as the assistant's pictures are drawn inside the capture) at the lower right.
    const auto drawScene = [&](float resolution, float backBufferResolution) {
        Karst::DirectX::Manager::context.sceneResolution = resolution;
        device->SetBackBufferResolution(backBufferResolution);
        device->SetRenderTarget(Karst::Platform::kBackBuffer);
        device->Clear(0xFF000000u, 1.0f);
        shader->BeginCapture();
        DrawBoard({-4.0f, 0, 0}, 4.0f, DepthOfField::kPlainPass, 0xFF000000u);
        device->SetTexture(Karst::Platform::kNoTexture);
        device->DrawScreenQuad({Karst::Platform::ScreenVertex{700, 600, 0, 0xFFFF0000u},
                                Karst::Platform::ScreenVertex{900, 600, 0, 0xFFFF0000u},
                                Karst::Platform::ScreenVertex{900, 700, 0, 0xFFFF0000u},
                                Karst::Platform::ScreenVertex{700, 700, 0, 0xFFFF0000u}});
        shader->EndCapture();
    };
    ASSERT_TRUE(device->BeginScene());
    drawScene(0.5f, GetParam().backBufferResolution);
    const std::pair<int, int> places[] = {{420, 384}, {600, 384}, {800, 650},
                                          {650, 650}, {950, 720}, {10, 10}};
    std::vector<Pixel> half;
    for (const auto& [x, y] : places) {
        half.push_back(PixelAt(x, y));
    }
    drawScene(1.0f, 1.0f);
    for (std::size_t i = 0; i < half.size(); ++i) {
        EXPECT_EQ(half[i], PixelAt(places[i].first, places[i].second))
            << "at " << places[i].first << ", " << places[i].second;
    }
    EXPECT_EQ(PixelAt(800, 650), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(420, 384), (Pixel{0, 0, 0, 255}));
}

INSTANTIATE_TEST_SUITE_P(
    BackBuffers, DepthOfFieldHalfResolutionTest,
    testing::Values(HalfResolutionCase{"AtFullResolution", 1.0f}, HalfResolutionCase{"AtHalfResolutionToo", 0.5f}),
    [](const testing::TestParamInfo<HalfResolutionCase>& tested) { return tested.param.name; });

TEST_F(DepthOfFieldTest, AFrameDrawnAtFullSizeComesThroughPixelForPixel) {
    // Single-pixel stripes both ways, drawn in front of the player's level: nothing blurs them,
    // so any softening or shift of the composite shows as grey or as swapped colours.
    const auto texture = device->CreateTexture(ScreenSizedPicture([](int x, int y) {
        const std::uint8_t level = (x + y) % 2 == 0 ? 255 : 0;
        return Pixel{level, 0, static_cast<std::uint8_t>(255 - level), 255};
    }));
    ASSERT_TRUE(device->BeginScene());
    shader->BeginCapture();
    DrawPictureOverScreen(texture);
    shader->EndCapture();
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{511, 384}, std::pair{512, 384},
                               std::pair{1022, 767}, std::pair{1023, 767}}) {
        const Pixel expected = (x + y) % 2 == 0 ? kRed : kBlue;
        EXPECT_EQ(PixelAt(x, y), expected) << x << ", " << y;
    }
}

struct SplitCompositeCase {
    const char* name;
    bool switching;
};

class DepthOfFieldSplitTest : public DepthOfFieldTest, public testing::WithParamInterface<SplitCompositeCase> {};

TEST_P(DepthOfFieldSplitTest,
       TheCompositeDrawnInPartsOrInPlaceLooksExactlyAsTheWholeCompositeOfTheSceneTarget) {
    ASSERT_TRUE(shader->compositeSkipsFullyBlurred) << "a software renderer finds the blurred part by depth";
    ASSERT_TRUE(shader->compositesInPlace) << "a software renderer draws the stage where it is composited";
    // A grainy picture, so that the sharp and the blurred frame differ wherever they are mixed.
    Karst::Platform::Image grain{64, 64, {}};
    for (int i = 0; i < 64 * 64; ++i) {
        grain.rgba.insert(grain.rgba.end(), {static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(i * 91 + 7),
                                             static_cast<std::uint8_t>(i * 53 + 11), 255});
    }
    const auto grainy = device->CreateTexture(grain);
    const bool switching = GetParam().switching;
    effect->SetFloat("g_fBlurPixelRange", switching ? 12.0f : 0.0f);
    shader->layerMoveFlag = switching;
    shader->blurOffset = switching ? 12.0f : 0.0f;
    // Strips side by side from in front of the player's level to far behind, around where the
    // blur starts and where it gets full. The one at the player's level is half transparent, so
    // its pixels show whether the frame's alpha comes out opaque, as the composite's does.
    const float levels[] = {-1.0f, 0.0f, 0.45f, 0.5f, 0.55f, 1.5f, 2.9f, 2.995f, 3.0f, 3.02f, 3.5f, 8.0f};
    const auto drawFrame = [&](bool split, bool inPlace) {
        shader->compositeSkipsFullyBlurred = split;
        shader->compositesInPlace = inPlace;
        device->SetRenderTarget(Karst::Platform::kBackBuffer);
        device->Clear(0xFF000000u, 1.0f);
        shader->BeginCapture();
        for (int i = 0; i < 12; ++i) {
            const float z = levels[i];
            const float perspective = (20 + z) / 20;
            effect->SetFloat("g_fDepthZ", z + 0.1f);
            DrawBoard({(-9.35f + 1.7f * static_cast<float>(i)) * perspective, 0, z}, 0.85f * perspective,
                      z <= 0.0f ? DepthOfField::kPlainPass : DepthOfField::kBehindPass,
                      z == 0.0f ? 0x80FFFFFFu : 0xFFFFFFFFu, grainy);
        }
        shader->EndCapture();
        Karst::Platform::Image frame;
        EXPECT_TRUE(device->ReadBackBuffer(frame));
        // The next frame's stage is read back through its filter, however this one was shown.
        device->Present();
        return frame;
    };
    ASSERT_TRUE(device->BeginScene());
    const Karst::Platform::Image whole = drawFrame(false, false);
    EXPECT_EQ(DifferingBytes(drawFrame(true, false), whole), 0) << "the wholly blurred part on its own";
    EXPECT_EQ(DifferingBytes(drawFrame(true, true), whole), 0) << "in place, the sharp part left as drawn";
    EXPECT_EQ(DifferingBytes(drawFrame(true, true), whole), 0) << "in place again, after a frame was shown";
    // The strips are there: the one at the player's level is sharp, unlike the far ones.
    EXPECT_NE(PixelAt(150, 384), PixelAt(151, 384));
}

INSTANTIATE_TEST_SUITE_P(Frames, DepthOfFieldSplitTest,
                         testing::Values(SplitCompositeCase{"Still", false}, SplitCompositeCase{"Switching", true}),
                         [](const testing::TestParamInfo<SplitCompositeCase>& tested) { return tested.param.name; });

TEST_F(DepthOfFieldTest, AMissingEffectFileSaysSoUnderItsCaptionAndCapturesNothing) {
    const TempFolder empty;
    const WorkingFolder inEmpty(empty.path);
    DepthOfField missing;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(missing.Load());
    const std::string words = testing::internal::GetCapturedStderr();
    EXPECT_NE(words.find("SHADER_LOAD_ERROR : DoF"), std::string::npos) << words;
    missing.BeginCapture();
    EXPECT_EQ(device->GetRenderTarget(), Karst::Platform::kBackBuffer);
    missing.EndCapture();
}

} // namespace
