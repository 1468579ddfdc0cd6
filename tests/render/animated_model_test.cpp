/*
 * Draws a skinned stick from a small text model and reads pixels back to see whether the skin
 * follows its bone. The fixture writes the model to a temporary folder, loads it and gives it the
 * scene's shader. A test may then switch clips, draws some frames and probes points around the
 * middle of the frame at (512, 384).
 */
#include "captured_scene_fixture.hpp"
#include "engine/graphics/animation_instance.hpp"
#include "engine/graphics/animation_resource_manager.hpp"
#include "engine/graphics/camera_manager.hpp"
#include "engine/graphics/depth_of_field.hpp"
#include "engine/platform/effect.hpp"
#include "tests/render/pixel_colors.hpp"
#include "tests/support/temp_folder.hpp"

#include <filesystem>

namespace {

using Karst::DirectX::Shader::DepthOfField;

// A stick two units tall held wholly by the bone "Arm". Clip 0 holds the arm upright; clip 1
// turns it a quarter about z, so the stick lies across the screen.
const char* const kArmModel = R"(xof 0303txt 0032
Frame Root {
 FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }
 Frame Arm {
  FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }
 }
 Frame Skin {
  FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }
  Mesh Stick {
   4;
   -0.2;0.0;0.0;, 0.2;0.0;0.0;, -0.2;2.0;0.0;, 0.2;2.0;0.0;;
   2;
   3;0,2,1;, 3;1,2,3;;
   MeshMaterialList { 1; 2; 0,0;; Material Ink { 1.0;1.0;1.0;1.0;; 1.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; } }
   XSkinMeshHeader { 1; 1; 1; }
   SkinWeights { "Arm"; 4; 0,1,2,3; 1.0,1.0,1.0,1.0;
    1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }
  }
 }
}
AnimTicksPerSecond { 30; }
AnimationSet Upright {
 Animation { {Arm}
  AnimationKey { 0; 2; 0;4;1.0,0.0,0.0,0.0;;, 30;4;1.0,0.0,0.0,0.0;;; }
 }
}
AnimationSet Across {
 Animation { {Arm}
  AnimationKey { 0; 2; 0;4;0.7071068,0.0,0.0,0.7071068;;, 30;4;0.7071068,0.0,0.0,0.7071068;;; }
 }
}
)";

class AnimatedModelTest : public CapturedSceneTest {
protected:
    void SetUp() override {
        SetUpScene(8.0f);
        // The manager is made before the instance loads, and TearDown releases it after the
        // instance; keep that order.
        cache = std::make_unique<Karst::DirectX::Animation::ResourceManager>();
        arm = std::make_unique<Karst::DirectX::Animation::Instance>();
        arm->Load(folder.Write("arm.x", kArmModel).string());
        arm->shader = shader.get();
        arm->drawPass = DepthOfField::kSkinnedPass;
        ASSERT_NE(arm->controllerRecord, nullptr);
        // One entry for each clip, as a test switches to index 1. A failed assertion here skips
        // the test body, but TearDown still runs.
        ASSERT_EQ(arm->controllerRecord->EntryCount(), 2);
    }

    // Left to their destructors, these members would go only after the base TearDown had run, and
    // arm holds a raw pointer to the fixture's shader.
    void TearDown() override {
        arm.reset();
        cache.reset();
        CapturedSceneTest::TearDown();
    }

    /// Draws a few frames of the arm through the depth-of-field shader.
    void DrawFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            // A failure leaves only this helper; the calling test still goes on to its pixel
            // checks.
            ASSERT_TRUE(device->BeginScene());
            shader->BeginCapture();
            arm->Draw();
            shader->EndCapture();
            device->EndScene();
        }
    }

    /// The stick has no picture, so it shows dark against the capture's blue.
    bool IsStick(int x, int y) {
        const Pixel pixel = PixelAt(x, y);
        // All three colour channels must be near zero, so the blue background fails on its blue
        // alone. Alpha is not looked at.
        return pixel[0] < 0x10 && pixel[1] < 0x10 && pixel[2] < 0x10;
    }

    TempFolder folder;
    std::unique_ptr<Karst::DirectX::Animation::ResourceManager> cache;
    std::unique_ptr<Karst::DirectX::Animation::Instance> arm;
};

TEST_F(AnimatedModelTest, TheStickStandsWhereItsBoneHoldsIt) {
    DrawFrames(2);
    // Rows count downwards, so row 324 lies above the middle, where the upright stick rises from
    // its base.
    EXPECT_TRUE(IsStick(512, 384 - 60)) << "above the middle of the frame";
    EXPECT_FALSE(IsStick(512 - 120, 384));
    EXPECT_FALSE(IsStick(512 + 120, 384));
}

TEST_F(AnimatedModelTest, TurningTheBoneMovesTheSkinnedPixels) {
    ASSERT_TRUE(arm->ChangeAnimation(1));
    // Six frames advance 0.2, twice the length of the fade, so the upright pose no longer has a
    // share in the result.
    DrawFrames(6); // past the cross-fade of 0.1 at 1/30 a frame
    EXPECT_FALSE(IsStick(512, 384 - 60)) << "the upright stick is gone";
    // Either side will do: the test leaves open which way the quarter turn goes on the screen.
    EXPECT_TRUE(IsStick(512 - 120, 384) || IsStick(512 + 120, 384)) << "it lies across the middle";
}

} // namespace
