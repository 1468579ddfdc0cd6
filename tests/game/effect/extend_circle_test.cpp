/*
 * Checks the growing ring at chosen frames of its life: its scale, its place and the alpha of its
 * corner colour. Each case makes one ring through the manager, ages it with Update up to its frame
 * and reads the board without drawing it.
 */
#include "game/effect/effect_manager.hpp"
#include "game/effect/extend_circle.hpp"
#include "tests/game/effect/effect_scene.hpp"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using Karst::DirectX::Primitive::BoardVertex;

struct RingFrame {
    int frame;
    float scale;
    std::uint32_t colour;
};

void PrintTo(const RingFrame& ring, std::ostream* out) {
    *out << "frame " << ring.frame;
}

class RingFrames : public EffectScene::Fixture, public testing::WithParamInterface<RingFrame> {};

TEST_P(RingFrames, TheRingGrowsToItsScaleOverItsLifeAndFadesOverTheLastThreeTenths) {
    EffectRequest request = Request(kEffectExtendCircle);
    request.name = EffectScene::kSpark;
    request.scale = 2.0f;
    request.position = {1.0f, 2.0f, 3.0f};
    effects->Create(request);
    const auto* ring = Latest<ExtendCircle>();
    ASSERT_NE(ring, nullptr);
    // The frame has to stay below the ring's life of 60, because the sixtieth update would take
    // the effect off the list and leave the pointer dangling.
    for (int frame = 0; frame < GetParam().frame; ++frame) {
        effects->Update();
    }

    EXPECT_NEAR(ring->CurrentScale(), GetParam().scale, 1e-5f);
    EXPECT_NEAR(ring->Board().scale.x, GetParam().scale, 1e-5f);
    EXPECT_NEAR(ring->Board().scale.y, GetParam().scale, 1e-5f);
    // The ring grows in its own plane, so the depth scale stays at 1.
    EXPECT_FLOAT_EQ(ring->Board().scale.z, 1.0f);
    EXPECT_EQ(ring->Board().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    std::array<BoardVertex, 4> corners{};
    ASSERT_TRUE(ring->Board().ReadVertices(corners, 0));
    EXPECT_EQ(corners[0].colour, GetParam().colour) << std::hex << corners[0].colour;
}

// Life 60: the fade starts at frame 42 and is half done at frame 51.
INSTANTIATE_TEST_SUITE_P(Table, RingFrames,
                         testing::Values(RingFrame{1, 2.0f / 60.0f, 0xFFFFFFFFu},
                                         RingFrame{30, 1.0f, 0xFFFFFFFFu}, RingFrame{42, 1.4f, 0xFFFFFFFFu},
                                         RingFrame{51, 1.7f, 0x7FFFFFFFu},
                                         RingFrame{59, 2.0f * 59.0f / 60.0f, 0x0EFFFFFFu}));

} // namespace
