/*
 * Creates extend-line effects through the effect manager and checks how the line slides, grows and
 * fades. A test makes a line, steps the manager by a number of frames, then reads the live
 * effect's board through the reference it got back. The table's distances are running totals since
 * creation, not steps of a single frame. The last test instead draws a fading line and looks at
 * the render states recorded with its one draw.
 */
#include "engine/platform/render_states.hpp"
#include "game/effect/effect_manager.hpp"
#include "game/effect/extend_line.hpp"
#include "tests/game/effect/effect_scene.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using Karst::DirectX::Primitive::BoardVertex;

constexpr float kHalfPi = 1.5707963f;

class Lines : public EffectScene::Fixture {
protected:
    const ExtendLine& CreateLine(float angle, float scale) {
        EffectRequest request = Request(kEffectExtendLine);
        request.name = EffectScene::kSpark;
        request.angle = angle;
        request.scale = scale;
        effects->Create(request);
        return *Latest<ExtendLine>();
    }

    void Age(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            effects->Update();
        }
    }

    // Reads the first corner to stand for the whole board. The array starts zeroed, so a failed
    // read is reported and then yields colour 0.
    static std::uint32_t Colour(const ExtendLine& line) {
        std::array<BoardVertex, 4> corners{};
        EXPECT_TRUE(line.Board().ReadVertices(corners, 0));
        return corners[0].colour;
    }
};

TEST_F(Lines, TheLineStartsSlidAlongItsAngleByItsScale) {
    const ExtendLine& right = CreateLine(0.0f, 1.0f);
    EXPECT_NEAR(right.Board().Position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(right.Board().Position().y, 0.0f, 1e-5f);

    // Doubling the scale doubles the starting slide, from 5 to 10. The cosine of a float half pi
    // is not exactly zero, so x needs a tolerance.
    const ExtendLine& up = CreateLine(kHalfPi, 2.0f);
    EXPECT_NEAR(up.Board().Position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(up.Board().Position().y, 10.0f, 1e-5f);
    EXPECT_EQ(up.Board().rotation, glm::vec3(kHalfPi, 0.0f, 0.0f));
    EXPECT_EQ(up.Life(), 30);
}

struct LineFrame {
    int frame;
    float lengthScale;
    float distance;
    std::uint32_t colour;
};

void PrintTo(const LineFrame& line, std::ostream* out) {
    *out << "frame " << line.frame;
}

class LineFrames : public Lines, public testing::WithParamInterface<LineFrame> {};

// The length gains 0.1 a frame up to 3.0, so frame 20 stands at 5 + 0.5 × (1.1 + ... + 3.0) = 5 +
// 20.5 = 25.5. Alpha then falls over the last 9 of 30 frames: frame 25 has 5 left, and 5 / 9 × 255
// = 141.7 is cut to 0x8D.
TEST_P(LineFrames, TheLineGrowsForSevenTenthsOfItsLifeThenFadesWhileDriftingOn) {
    const ExtendLine& line = CreateLine(kHalfPi, 1.0f);
    Age(GetParam().frame);

    EXPECT_NEAR(line.LengthScale(), GetParam().lengthScale, 1e-4f);
    EXPECT_NEAR(line.Board().scale.x, GetParam().lengthScale, 1e-4f);
    EXPECT_FLOAT_EQ(line.Board().scale.y, 1.0f);
    // Along the angle: straight up.
    EXPECT_NEAR(line.Board().Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(line.Board().Position().y, GetParam().distance, 1e-3f);
    EXPECT_EQ(Colour(line), GetParam().colour) << std::hex << Colour(line);
}

// Each grown frame slides by 0.5 × the new length; each fading frame by 0.5 × 3.
INSTANTIATE_TEST_SUITE_P(Table, LineFrames,
                         testing::Values(LineFrame{1, 1.1f, 5.55f, 0xFFFFFFFFu},
                                         LineFrame{20, 3.0f, 25.5f, 0xFFFFFFFFu},
                                         LineFrame{21, 3.0f, 27.0f, 0xFFFFFFFFu},
                                         LineFrame{25, 3.0f, 33.0f, 0x8DFFFFFFu},
                                         LineFrame{29, 3.0f, 39.0f, 0x1CFFFFFFu}));

TEST_F(Lines, AFadingLineIsBlendedWithTheNormalBlendMode) {
    CreateLine(0.0f, 1.0f);
    // Past seven tenths of its life, where it shows less than whole.
    Age(25);
    effects->Draw();
    ASSERT_EQ(device->draws.size(), 1u);
    const Karst::Platform::RenderStates& states = device->draws[0].states;
    EXPECT_TRUE(states.alphaBlendEnable);
    EXPECT_TRUE(states.alphaTestEnable);
    EXPECT_EQ(states.alphaFunction, Karst::Platform::CompareFunction::NotEqual);
    EXPECT_EQ(states.sourceBlend, Karst::Platform::BlendFactor::SourceAlpha);
    EXPECT_EQ(states.destinationBlend, Karst::Platform::BlendFactor::InverseSourceAlpha);
}

} // namespace
