#include "engine/platform/effect_source.hpp"
#include "render_fixture.hpp"
#include "tests/render/pixel_colors.hpp"

#include <array>
#include <cstdint>

namespace {

using Karst::Platform::Image;
using Karst::Platform::PrimitiveType;
using Karst::Platform::VertexElement;
using Karst::Platform::VertexLayout;

/// A 2 x 2 picture: red, green on the top row, blue, white below.
Image Quadrants() {
    Image image{2, 2, {}};
    for (const Pixel& pixel : {kRed, kGreen, kBlue, kWhite}) {
        // Four bytes a texel, top row first: the 16 bytes hold red and green, then blue and white.
        image.rgba.insert(image.rgba.end(), pixel.begin(), pixel.end());
    }
    return image;
}

// The device reads the raw array by kTexturedScreen, so the fields must keep that order: four
// floats of screen position, then two of texture coordinates.
struct TexturedScreenVertex {
    float x, y, z, rhw;
    float u, v;
};

const VertexLayout kTexturedScreen{VertexElement::ScreenPosition, VertexElement::TexCoord};

/// Draws a textured quad over the whole target at a depth, texture coordinates from the top left.
void DrawFullScreenQuad(Karst::Platform::RenderDevice& device, float width, float height, float z = 0.0f) {
    // The corners run clockwise from the top left, so the fan's two triangles share the diagonal
    // to the bottom right. They carry no colour, so callers choose the picture through the bound
    // texture or an effect.
    const TexturedScreenVertex quad[4] = {
        {0, 0, z, 1, 0, 0}, {width, 0, z, 1, 1, 0}, {width, height, z, 1, 1, 1}, {0, height, z, 1, 0, 1}};
    device.DrawUserPrimitives(PrimitiveType::TriangleFan, kTexturedScreen, quad, 4);
}

class DeviceFeatures : public RenderTest {
protected:
    /// The back buffer shows Quadrants() stretched over it, top row at the top.
    void ExpectQuadrantsUpright() {
        // The points lie 10 pixels in from the corners (1023 - 10 = 1013, 767 - 10 = 757), one in
        // each texel, so a picture flipped either way fails all four checks.
        EXPECT_EQ(PixelAt(10, 10), kRed);
        EXPECT_EQ(PixelAt(1013, 10), kGreen);
        EXPECT_EQ(PixelAt(10, 757), kBlue);
        EXPECT_EQ(PixelAt(1013, 757), kWhite);
    }

    /// Clears to black and begins a frame whose drawing shows Quadrants() as it is.
    void BeginFrameWithQuadrants() {
        const auto texture = device->CreateTexture(Quadrants());
        // A fatal assertion leaves only this helper, which is why the tests call it inside
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(texture, Karst::Platform::kNoTexture);
        device->Clear(0xFF000000u, 1.0f);
        ASSERT_TRUE(device->BeginScene());
        device->States().cullMode = Karst::Platform::CullMode::None;
        // The colour comes from the texture alone, because the quad's vertices have no diffuse
        // colour to combine it with.
        device->States().colourOperation = Karst::Platform::TextureOperation::SelectTexture;
        device->SetTexture(texture);
    }
};

TEST_F(DeviceFeatures, APictureKeepsItsTopRowAtTheTop) {
    ASSERT_NO_FATAL_FAILURE(BeginFrameWithQuadrants());
    DrawFullScreenQuad(*device, 1024, 768);
    device->EndScene();
    ExpectQuadrantsUpright();
}

TEST_F(DeviceFeatures, DiscardedDrawingLeavesTheTargetAsItWasAndDrawingResumesAfter) {
    ASSERT_NO_FATAL_FAILURE(BeginFrameWithQuadrants());
    device->SetDrawingDiscarded(true);
    DrawFullScreenQuad(*device, 1024, 768);
    device->SetDrawingDiscarded(false);
    device->EndScene();
    EXPECT_EQ(PixelAt(10, 10), kBlack) << "nothing drawn while discarded";
    EXPECT_EQ(PixelAt(1013, 757), kBlack);

    // Neither the texture nor the states are set again and nothing is cleared, so this frame also
    // shows that discarding did not lose what BeginFrameWithQuadrants had set.
    ASSERT_TRUE(device->BeginScene());
    DrawFullScreenQuad(*device, 1024, 768);
    device->EndScene();
    ExpectQuadrantsUpright();
}

TEST_F(DeviceFeatures, WhatIsDrawnIntoARenderTargetReadsBackUprightThroughAnEffect) {
    std::string log;
    // The single pass is numbered 3, so BeginPass(3) below has to find it by its own number and
    // not by its position in the source.
    const auto source = Karst::Platform::ParseEffectSource(R"(technique TShader
common <<<
uniform sampler2D SrcTex;
>>>
pass 3
fragment <<<
void main() { fragment = texture(SrcTex, texel0); }
>>>
)",
                                                           log);
    ASSERT_TRUE(source.has_value()) << log;
    auto effect = device->CreateEffect(*source, log);
    ASSERT_NE(effect, nullptr) << log;

    // Draw the quadrants into a small target...
    const auto target = device->CreateRenderTarget(64, 48, 1.0f);
    const auto picture = device->CreateTexture(Quadrants());
    device->SetRenderTarget(target);
    // The quad's coordinates are pixels of the current target, so the viewport follows the target:
    // 64 x 48 here and 1024 x 768 for the back buffer, both 4 to 3.
    device->SetViewport({0, 0, 64, 48, 0.0f, 1.0f});
    device->Clear(0xFF000000u, 1.0f);
    device->States().cullMode = Karst::Platform::CullMode::None;
    // With depth off, the quad lands whatever the bound depth surface holds.
    device->States().depthEnable = false;
    device->States().colourOperation = Karst::Platform::TextureOperation::SelectTexture;
    device->SetTexture(picture);
    DrawFullScreenQuad(*device, 64, 48);

    // ...then show the target on the back buffer through the effect's pass.
    device->SetRenderTarget(Karst::Platform::kBackBuffer);
    device->SetViewport({0, 0, 1024, 768, 0.0f, 1.0f});
    device->Clear(0xFF000000u, 1.0f);
    // The name has to match the sampler declared in the effect's common block. If the target's
    // rows came back bottom up, blue would show where red is expected.
    effect->SetTexture("SrcTex", device->RenderTargetTexture(target));
    effect->BeginPass(3);
    DrawFullScreenQuad(*device, 1024, 768);
    effect->EndPass();

    ExpectQuadrantsUpright();
}

TEST_F(DeviceFeatures, ATargetWithoutADepthSurfaceTakesEveryDrawAndLeavesTheBackBuffersDepthAlone) {
    // The back buffer's depth at its nearest: a depth-tested quad at 0.5 cannot land on it.
    device->Clear(0xFF000000u, 0.0f);
    const auto target = device->CreateRenderTarget(64, 48, 1.0f);
    const auto picture = device->CreateTexture(Quadrants());
    device->SetRenderTarget(target);
    device->SetDepthSurface(Karst::Platform::kNoDepthSurface);
    device->SetViewport({0, 0, 64, 48, 0.0f, 1.0f});
    // This clear asks for depth 1 while no depth surface is bound. If it reached the back buffer's
    // depth, the first quad drawn there at 0.5 would pass the test and show.
    device->Clear(0xFF000000u, 1.0f);
    device->States().cullMode = Karst::Platform::CullMode::None;
    device->States().colourOperation = Karst::Platform::TextureOperation::SelectTexture;
    device->SetTexture(picture);
    DrawFullScreenQuad(*device, 64, 48, 0.5f);

    device->SetRenderTarget(Karst::Platform::kBackBuffer);
    device->SetDepthSurface(Karst::Platform::kBackBufferDepth);
    device->SetViewport({0, 0, 1024, 768, 0.0f, 1.0f});
    device->SetTexture(device->RenderTargetTexture(target));
    DrawFullScreenQuad(*device, 1024, 768, 0.5f);
    EXPECT_EQ(PixelAt(10, 10), kBlack) << "the target's clear reached the back buffer's depth";

    // The same quad without the depth test now shows, which proves that the black pixel came from
    // the depth of 0 and that the target did receive the picture.
    device->States().depthEnable = false;
    DrawFullScreenQuad(*device, 1024, 768, 0.5f);
    ExpectQuadrantsUpright();
}

TEST_F(DeviceFeatures, EveryClearLeavesTheDepthItAsksForWhateverWasDrawnBefore) {
    // Between two clears to the far plane, a quad at 0.5 is drawn in one of several ways; a
    // quad at 0.7 drawn after the second clear shows only if that clear reached the depth.
    struct Case {
        const char* name;
        bool depthTest;
        bool depthWrites;
        bool discarded;
        float firstClearDepth;
    };
    // In the first case the quad leaves 0.5 in the depth, so 0.7 would fail if the second clear
    // were skipped. In the last case the depth stays at 0 until that clear, with the same result.
    const Case cases[] = {{"depth written", true, true, false, 1.0f},
                          {"depth tested, not written", true, false, false, 1.0f},
                          {"depth neither tested nor written", false, true, false, 1.0f},
                          {"drawing discarded", true, true, true, 1.0f},
                          {"first clear to another depth", false, false, false, 0.0f}};
    const auto picture = device->CreateTexture(Quadrants());
    for (const Case& drawn : cases) {
        device->Clear(0xFF000000u, drawn.firstClearDepth);
        ASSERT_TRUE(device->BeginScene());
        device->States().cullMode = Karst::Platform::CullMode::None;
        device->States().colourOperation = Karst::Platform::TextureOperation::SelectTexture;
        device->SetTexture(picture);
        device->States().depthEnable = drawn.depthTest;
        device->States().depthWriteEnable = drawn.depthWrites;
        device->SetDrawingDiscarded(drawn.discarded);
        DrawFullScreenQuad(*device, 1024, 768, 0.5f);
        device->SetDrawingDiscarded(false);
        // The colour is cleared too, so red at the end can come only from the second quad,
        // although both quads show the same picture.
        device->Clear(0xFF000000u, 1.0f);
        // Both states are forced on whatever the case had set, since without the depth test the
        // quad at 0.7 would show even over a stale depth.
        device->States().depthEnable = true;
        device->States().depthWriteEnable = true;
        DrawFullScreenQuad(*device, 1024, 768, 0.7f);
        device->EndScene();
        EXPECT_EQ(PixelAt(10, 10), kRed) << drawn.name;
    }
}

TEST_F(DeviceFeatures, AStencilMarkHoldsBackDrawsForUnmarkedPixelsUntilTheNextClear) {
    ASSERT_NO_FATAL_FAILURE(BeginFrameWithQuadrants());
    Karst::Platform::RenderStates& states = device->States();
    states.depthEnable = false;
    // The left half marked, no colour drawn...
    states.colourWriteEnable = false;
    states.stencilEnable = true;
    states.stencilFunction = Karst::Platform::CompareFunction::Always;
    states.stencilReference = 1;
    states.stencilWriteEnable = true;
    DrawFullScreenQuad(*device, 512, 768);
    // ...then the whole screen drawn where nothing is marked.
    states.colourWriteEnable = true;
    states.stencilFunction = Karst::Platform::CompareFunction::Equal;
    states.stencilReference = 0;
    states.stencilWriteEnable = false;
    DrawFullScreenQuad(*device, 1024, 768);
    EXPECT_EQ(PixelAt(10, 10), kBlack) << "marked";
    EXPECT_EQ(PixelAt(10, 757), kBlack) << "marked";
    EXPECT_EQ(PixelAt(1013, 10), kGreen);
    EXPECT_EQ(PixelAt(1013, 757), kWhite);

    // Nothing but the stencil was written, and still the clear wipes the mark.
    device->Clear(0xFF000000u, 1.0f);
    DrawFullScreenQuad(*device, 1024, 768);
    device->EndScene();
    ExpectQuadrantsUpright();
}

TEST_F(DeviceFeatures, ClearingTheDepthAloneKeepsTheColour) {
    ASSERT_NO_FATAL_FAILURE(BeginFrameWithQuadrants());
    DrawFullScreenQuad(*device, 1024, 768, 0.5f);
    device->ClearDepth(1.0f);
    ExpectQuadrantsUpright();
    // Farther than what was drawn, and in front of the cleared depth.
    const Image white{1, 1, {255, 255, 255, 255}};
    device->SetTexture(device->CreateTexture(white));
    DrawFullScreenQuad(*device, 1024, 768, 0.7f);
    device->EndScene();
    EXPECT_EQ(PixelAt(10, 10), kWhite);
}

TEST_F(DeviceFeatures, TheBackBufferReadsAsAFilteredTextureEvenAfterItWasShown) {
    ASSERT_TRUE(device->ReadsPixelsItDraws()) << "a driver of OpenGL 4.5";
    ASSERT_NO_FATAL_FAILURE(BeginFrameWithQuadrants());
    // Quadrants with sharp edges, each the colour of one texel.
    device->States().textureFilter = Karst::Platform::TextureFilter::Point;
    DrawFullScreenQuad(*device, 1024, 768);
    device->States().textureFilter = Karst::Platform::TextureFilter::Linear;
    device->EndScene();
    // Shown at its own size, texel for pixel.
    device->Present();

    // The two texels either side of the back buffer's middle column, a quarter of the way from
    // the left one, magnified over the whole back buffer.
    const auto frame = device->CreateRenderTarget(1024, 768, 1.0f);
    device->SetRenderTarget(frame);
    device->SetDepthSurface(Karst::Platform::kNoDepthSurface);
    ASSERT_TRUE(device->BeginScene());
    device->States().depthEnable = false;
    device->SetTexture(device->RenderTargetTexture(Karst::Platform::kBackBuffer));
    constexpr float kU = 511.75f / 1024.0f;
    const TexturedScreenVertex column[4] = {{0, 0, 0, 1, kU, 0.25f},
                                            {1024, 0, 0, 1, kU, 0.25f},
                                            {1024, 768, 0, 1, kU, 0.25f},
                                            {0, 768, 0, 1, kU, 0.25f}};
    device->DrawUserPrimitives(PrimitiveType::TriangleFan, kTexturedScreen, column, 4);

    device->SetRenderTarget(Karst::Platform::kBackBuffer);
    device->SetDepthSurface(Karst::Platform::kBackBufferDepth);
    device->SetTexture(device->RenderTargetTexture(frame));
    DrawFullScreenQuad(*device, 1024, 768);
    device->EndScene();
    // Three quarters red, a quarter green: a read of the nearest texel alone would give red.
    const Pixel mixed = PixelAt(512, 384);
    EXPECT_NEAR(mixed[0], 191, 2);
    EXPECT_NEAR(mixed[1], 64, 2);
}

TEST_F(RenderTest, AnEffectThatDoesNotCompileSaysWhy) {
    std::string log;
    const auto source = Karst::Platform::ParseEffectSource(
        "technique TShader\npass 0\nfragment <<<\nvoid main() { fragment = undefinedThing; }\n>>>\n", log);
    // The source is well formed as an effect, so parsing has to succeed; the unknown name comes to
    // light only when the device compiles the pass.
    ASSERT_TRUE(source.has_value()) << log;
    EXPECT_EQ(device->CreateEffect(*source, log), nullptr);
    EXPECT_NE(log.find("pass 0"), std::string::npos) << log;
    EXPECT_NE(log.find("undefinedThing"), std::string::npos) << log;
}

TEST_F(RenderTest, ATriangleWoundClockwiseOnScreenSurvivesCounterClockwiseCulling) {
    struct Vertex {
        float x, y, z, rhw;
        std::uint32_t colour;
    };
    const VertexLayout layout{VertexElement::ScreenPosition, VertexElement::Diffuse};
    // With y growing downwards, going right to (300, 100) and then to (100, 300) turns clockwise.
    // The second triangle has the same shape 500 pixels to the right, with its last two corners
    // swapped.
    const Vertex clockwise[3] = {{100, 100, 0, 1, 0xFFFF0000u}, {300, 100, 0, 1, 0xFFFF0000u},
                                 {100, 300, 0, 1, 0xFFFF0000u}};
    const Vertex counterClockwise[3] = {{600, 100, 0, 1, 0xFF00FF00u}, {600, 300, 0, 1, 0xFF00FF00u},
                                        {800, 100, 0, 1, 0xFF00FF00u}};
    device->Clear(0xFF000000u, 1.0f);
    ASSERT_TRUE(device->BeginScene());
    device->States().cullMode = Karst::Platform::CullMode::CounterClockwise;
    device->States().colourOperation = Karst::Platform::TextureOperation::SelectDiffuse;
    device->DrawUserPrimitives(PrimitiveType::TriangleList, layout, clockwise, 3);
    device->DrawUserPrimitives(PrimitiveType::TriangleList, layout, counterClockwise, 3);
    device->EndScene();
    // Both points lie 50 pixels right of and below their triangle's first corner, well inside it,
    // so black at the second means culled and not missed.
    EXPECT_EQ(PixelAt(150, 150), kRed);
    EXPECT_EQ(PixelAt(650, 150), (Pixel{0, 0, 0, 0xFF}));
}

} // namespace
