#include "render_fixture.hpp"
#include "tests/render/pixel_colors.hpp"

#include <cstdint>

// Draws without an effect of their own are shaded as the fixed pipeline shades them: texture
// stage 0 combines the texel with the diffuse colour, then the alpha test drops pixels. Every
// combination of those states is its own program on the device, so each is drawn here.
namespace {

using Karst::Platform::CompareFunction;
using Karst::Platform::TextureOperation;

/// The one texel of the test picture and the diffuse colour of the quad: every way of combining
/// them gives a different colour and a different alpha.
constexpr Pixel kTexel{0xFF, 0x80, 0x00, 0xCC};
constexpr std::uint32_t kDiffuseArgb = 0x8080FFFFu;
constexpr Pixel kDiffuse{0x80, 0xFF, 0xFF, 0x80};
constexpr Pixel kModulated{0x80, 0x80, 0x00, 0x66};

class BuiltInShading : public RenderTest {
protected:
    /// One frame with a quad over the whole back buffer, shaded by the states set() leaves,
    /// written without blending so that its alpha reads back as it was shaded.
    template <typename SetStates>
    Pixel DrawQuad(bool textured, SetStates set) {
        Karst::Platform::TextureId texture = Karst::Platform::kNoTexture;
        if (textured) {
            texture = device->CreateTexture({1, 1, {kTexel.begin(), kTexel.end()}});
            EXPECT_NE(texture, Karst::Platform::kNoTexture);
        }
        device->Clear(kBlackBackground, 1.0f);
        EXPECT_TRUE(device->BeginScene());
        device->States().cullMode = Karst::Platform::CullMode::None;
        device->States().alphaBlendEnable = false;
        set(device->States());
        device->SetTexture(texture);
        device->DrawScreenQuad({{{0, 0, 0, kDiffuseArgb, 0, 0},
                                 {1024, 0, 0, kDiffuseArgb, 1, 0},
                                 {1024, 768, 0, kDiffuseArgb, 1, 1},
                                 {0, 768, 0, kDiffuseArgb, 0, 1}}});
        device->EndScene();
        device->SetTexture(Karst::Platform::kNoTexture);
        if (texture != Karst::Platform::kNoTexture) {
            device->DestroyTexture(texture);
        }
        return PixelAt(512, 384);
    }
};

struct CombineCase {
    TextureOperation colour;
    TextureOperation alpha;
    Pixel expected;
};

TEST_F(BuiltInShading, TextureStageCombinesTexelAndDiffuseForColourAndAlphaApart) {
    const CombineCase cases[] = {
        {TextureOperation::Modulate, TextureOperation::Modulate, kModulated},
        {TextureOperation::SelectTexture, TextureOperation::SelectTexture, kTexel},
        {TextureOperation::SelectDiffuse, TextureOperation::SelectDiffuse, kDiffuse},
        {TextureOperation::SelectTexture, TextureOperation::Modulate, {0xFF, 0x80, 0x00, kModulated[3]}},
        {TextureOperation::Modulate, TextureOperation::SelectDiffuse, {0x80, 0x80, 0x00, kDiffuse[3]}},
        {TextureOperation::SelectDiffuse, TextureOperation::SelectTexture, {0x80, 0xFF, 0xFF, kTexel[3]}},
    };
    for (const CombineCase& c : cases) {
        const Pixel shown = DrawQuad(true, [&](Karst::Platform::RenderStates& states) {
            states.colourOperation = c.colour;
            states.alphaOperation = c.alpha;
        });
        EXPECT_EQ(shown, c.expected) << "colour operation " << static_cast<int>(c.colour)
                                     << ", alpha operation " << static_cast<int>(c.alpha);
    }
}

TEST_F(BuiltInShading, WithoutATextureTheStageReadsOpaqueWhite) {
    const Pixel shown = DrawQuad(false, [](Karst::Platform::RenderStates& states) {
        states.colourOperation = TextureOperation::Modulate;
        states.alphaOperation = TextureOperation::SelectTexture;
    });
    EXPECT_EQ(shown, (Pixel{kDiffuse[0], kDiffuse[1], kDiffuse[2], 0xFF}));
}

struct AlphaTestCase {
    CompareFunction function;
    std::uint8_t reference;
    bool drawn;
};

TEST_F(BuiltInShading, AlphaTestComparesThePixelsAlphaWithTheReference) {
    // The texel's alpha, 0xCC, against references just below, at and just above it.
    const AlphaTestCase cases[] = {
        {CompareFunction::Never, 0x00, false},        {CompareFunction::Less, 0xCD, true},
        {CompareFunction::Less, 0xCC, false},         {CompareFunction::Equal, 0xCC, true},
        {CompareFunction::Equal, 0xCB, false},        {CompareFunction::LessEqual, 0xCC, true},
        {CompareFunction::LessEqual, 0xCB, false},    {CompareFunction::Greater, 0xCB, true},
        {CompareFunction::Greater, 0xCC, false},      {CompareFunction::NotEqual, 0xCB, true},
        {CompareFunction::NotEqual, 0xCC, false},     {CompareFunction::GreaterEqual, 0xCC, true},
        {CompareFunction::GreaterEqual, 0xCD, false}, {CompareFunction::Always, 0xFF, true},
    };
    for (const AlphaTestCase& c : cases) {
        const Pixel shown = DrawQuad(true, [&](Karst::Platform::RenderStates& states) {
            states.colourOperation = TextureOperation::SelectTexture;
            states.alphaOperation = TextureOperation::SelectTexture;
            states.alphaTestEnable = true;
            states.alphaFunction = c.function;
            states.alphaReference = c.reference;
        });
        EXPECT_EQ(shown, c.drawn ? kTexel : kBlack)
            << "function " << static_cast<int>(c.function) << ", reference " << static_cast<int>(c.reference);
    }
}

TEST_F(BuiltInShading, AlphaTestSwitchedOffDrawsWhateverItsFunctionSays) {
    const Pixel shown = DrawQuad(true, [](Karst::Platform::RenderStates& states) {
        states.colourOperation = TextureOperation::SelectTexture;
        states.alphaOperation = TextureOperation::SelectTexture;
        states.alphaTestEnable = false;
        states.alphaFunction = CompareFunction::Never;
    });
    EXPECT_EQ(shown, kTexel);
}

} // namespace
