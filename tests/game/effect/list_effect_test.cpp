/*
 * Checks the effects that are described by rows of the effect list: how a row fills in a request,
 * how long the effect lives and which sounds it starts. A type is turned into a row by subtracting
 * the first list type, and the row then supplies the picture folder, size, wait, offsets and
 * alpha. Sounds are observed through the sound manager, by name for what is playing and by start
 * number for the order of starts. The fixture refuses to run on a silent sound manager, because
 * these checks depend on real playing instances.
 */
#include "engine/sound/xaudio_manager.hpp"
#include "game/effect/animation_effect.hpp"
#include "game/effect/effect_manager.hpp"
#include "tests/game/effect/effect_scene.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using EffectScene::FixtureWithSounds;
using Karst::DirectX::Primitive::BoardVertex;

class ListEffects : public FixtureWithSounds {
protected:
    // A fatal failure in SetUp keeps the test body from running, so a machine without audio gives
    // this one message in place of a string of misleading sound failures.
    void SetUp() override {
        ASSERT_FALSE(sounds->IsSilent()) << "the effect sounds need an audio device (ALSOFT_DRIVERS=null)";
    }

    /// The names that have a playing instance.
    std::set<std::string> Playing() const {
        // A set makes the comparison independent of the order of starts. Names outside the known
        // list are not looked up, so a sound missing from that list would go unnoticed here.
        std::set<std::string> names;
        for (const std::string& name : EffectScene::kListSoundNames) {
            if (sounds->IsPlaying(name)) {
                names.insert(name);
            }
        }
        return names;
    }
};

// The row shifts the requested position by (4, -4, 0), from (10, 20, 3) to (14, 16, 3), and
// replaces the size, wait and alpha. The angle is not part of the row and must come through
// unchanged.
TEST_F(ListEffects, AListEffectTakesItsRowsFolderSizeWaitOffsetsAndAlpha) {
    EffectRequest request = Request(kEffectBombFuse);
    request.position = {10.0f, 20.0f, 3.0f};
    request.angle = 0.25f;
    effects->Create(request);

    const auto* effect = Latest<AnimationEffect>();
    ASSERT_NE(effect, nullptr);
    const EffectRequest& made = effect->Request();
    EXPECT_EQ(made.name, EffectScene::kBurst);
    EXPECT_FLOAT_EQ(made.boardSize.halfWidth, 6.0f);
    EXPECT_FLOAT_EQ(made.boardSize.halfHeight, 5.0f);
    EXPECT_EQ(made.frameWait, 5) << "a frame wait of 5.9 is truncated";
    EXPECT_EQ(made.position, glm::vec3(14.0f, 16.0f, 3.0f));
    EXPECT_FLOAT_EQ(made.alpha, 0.5f);
    EXPECT_FLOAT_EQ(made.angle, 0.25f) << "the rest of the request stays";

    const Karst::DirectX::Primitive::BoardPolygon& board = effect->Board();
    EXPECT_EQ(board.Position(), glm::vec3(14.0f, 16.0f, 3.0f));
    std::array<BoardVertex, 4> corners{};
    ASSERT_TRUE(board.ReadVertices(corners, 0));
    EXPECT_FLOAT_EQ(corners[2].x, 6.0f);
    EXPECT_FLOAT_EQ(corners[2].y, 5.0f);
    // The row's alpha of 0.5 gives 127.5 out of 255, which is cut to 0x7F in the top byte.
    EXPECT_EQ(corners[2].colour, 0x7FFFFFFFu);
    ASSERT_NE(board.current, nullptr);
    EXPECT_EQ(board.current->framesPerImage, 5u);
}

TEST_F(ListEffects, AListEffectIsDrawnAtFifteenHundredthsOfTheRequestedScale) {
    for (const float scale : {1.0f, 2.0f, 0.4f}) {
        EffectRequest request = Request(kEffectStoolSprung);
        request.scale = scale;
        effects->Create(request);
        const auto* effect = Latest<AnimationEffect>();
        ASSERT_NE(effect, nullptr);
        EXPECT_FLOAT_EQ(effect->Request().scale, 0.15f * scale);
        EXPECT_FLOAT_EQ(effect->Board().scale.x, 0.15f * scale);
        EXPECT_FLOAT_EQ(effect->Board().scale.z, 0.15f * scale);
    }
}

// A list type and the full set of sounds it must start. The set allows for footsteps, the one type
// here that plays two.
struct ListSoundCase {
    std::int32_t type;
    std::set<std::string> sounds;
};

void PrintTo(const ListSoundCase& played, std::ostream* out) {
    *out << "type " << played.type;
}

class ListEffectSounds : public ListEffects, public testing::WithParamInterface<ListSoundCase> {};

// The row number fixes the expected life. Row 4, for example, waits 5 frames for each of three
// pictures, and 3 × 5 / 2 gives 7 in whole numbers. Comparing the whole set of playing names also
// catches a sound that should not have started.
TEST_P(ListEffectSounds, EachListTypeShowsItsRowAndPlaysItsRowsSound) {
    effects->Create(Request(GetParam().type));

    ASSERT_EQ(effects->Count(), 1u);
    const std::int32_t row = GetParam().type - kFirstListEffect;
    // Row r of the test's list waits r + 1 frames per picture of its three.
    EXPECT_EQ(effects->LatestLife(), EffectScene::kBurstCels * (row + 1) / 2);
    EXPECT_EQ(Playing(), GetParam().sounds);
    for (const std::string& name : GetParam().sounds) {
        const auto playing = sounds->FindPlaying(name);
        ASSERT_TRUE(playing.has_value());
        EXPECT_FALSE(playing->loop) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ListEffectSounds,
    testing::Values(ListSoundCase{kEffectBombExplosion, {"SE_Item_Bomb_Fire"}},
                    ListSoundCase{kEffectStoolSprung, {"SE_Item_Spring_Fire"}},
                    ListSoundCase{kEffectBicycleBell, {"SE_Item_Bicycle_Fire"}},
                    ListSoundCase{kEffectFlaskCreated, {"SE_Item_Spawn"}},
                    ListSoundCase{kEffectBombFuse, {"SE_Item_Bomb_Fuse"}},
                    ListSoundCase{kEffectAirHornCreated, {"SE_Item_Spawn"}},
                    ListSoundCase{kEffectJumpStoolCreated, {"SE_Item_Spawn"}},
                    ListSoundCase{kEffectBikeCreated, {"SE_Item_Spawn"}},
                    ListSoundCase{kEffectNurseCallCreated, {"SE_Item_NurseCall"}},
                    ListSoundCase{kEffectPlayerDamaged, {"SE_Player_Damaged"}},
                    ListSoundCase{kEffectPlayerWalk, {"SE_Player_Walk1"}},
                    ListSoundCase{kEffectPlayerGetUp, {"SE_Player_Collision"}},
                    ListSoundCase{kEffectPlayerJump, {"SE_Player_Jump"}},
                    ListSoundCase{kEffectPlayerLanding, {"SE_Player_Landing"}},
                    ListSoundCase{kEffectPlayerRespawn, {"SE_Item_Spawn"}},
                    ListSoundCase{kEffectEnemyHit, {"SE_Enemy_Damaged"}},
                    ListSoundCase{kEffectEnemyHeavyHit, {"SE_Enemy_Damaged"}},
                    ListSoundCase{kEffectEnemyDefeat, {"SE_Enemy_Annihilation"}},
                    ListSoundCase{kEffectPlayerFootsteps, {"SE_Player_Walk1", "SE_Player_Walk2"}},
                    ListSoundCase{kEffectCurtainCall, {"SE_Item_Spawn"}},
                    ListSoundCase{kEffectLayerMoveRefused, {"SE_Player_Layer_Move_Fail"}}),
    [](const testing::TestParamInfo<ListSoundCase>& caseInfo) {
        // Test names must be unique within the suite and made of letters and digits, so the type
        // number serves as the name and no type may appear twice in the table.
        return "Type" + std::to_string(caseInfo.param.type);
    });

// Both steps are already playing after the one create call, so their order shows just in the start
// numbers.
TEST_F(ListEffects, FootstepsPlayTheFirstStepThenTheSecond) {
    effects->Create(Request(kEffectPlayerFootsteps));

    const auto first = sounds->FindPlaying("SE_Player_Walk1");
    const auto second = sounds->FindPlaying("SE_Player_Walk2");
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    EXPECT_LT(first->startNumber, second->startNumber);
}

// Rows 19 to 24 are asked for directly by row number and add six effects without a sound. The
// types from the triangle glow up to, but not including, the curtain call then add nothing, so the
// count must stay at six.
TEST_F(ListEffects, RowsWithoutASoundAndTypesWithoutAnEffectPlayNothing) {
    for (std::int32_t row = 19; row <= 24; ++row) {
        effects->CreateFromList(Request(kEffectBlank), row);
    }
    EXPECT_EQ(effects->Count(), 6u) << "those rows of the list still show";
    for (std::int32_t type = kEffectTriangleGlow; type < kEffectCurtainCall; ++type) {
        effects->Create(Request(type));
    }
    EXPECT_EQ(effects->Count(), 6u);
    EXPECT_EQ(sounds->PlayingCount(), 0u);
}

// The three types share one spawn sound. The later two still show their effects but leave the
// running instance alone, so its start number does not change. The layer switch behaves
// differently and restarts its sound.
TEST_F(ListEffects, AnEffectSoundStillPlayingIsNotStartedOver) {
    effects->Create(Request(kEffectFlaskCreated));
    const auto first = sounds->FindPlaying("SE_Item_Spawn");
    effects->Create(Request(kEffectAirHornCreated));
    effects->Create(Request(kEffectCurtainCall));

    ASSERT_TRUE(first.has_value());
    const auto after = sounds->FindPlaying("SE_Item_Spawn");
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->startNumber, first->startNumber);
    EXPECT_EQ(effects->Count(), 3u);
}

// Covers two separate failures in turn. The rewritten list has just its first row, so the first
// two types find no row; then the file is deleted, so the last type finds no list. Neither may
// leave an effect or a sound behind.
TEST_F(ListEffects, AMissingListOrRowPlaysNothing) {
    WriteEffectList(EffectScene::EffectListText({EffectScene::FullListRow(0)}));
    testing::internal::CaptureStderr();
    effects->Create(Request(kEffectPlayerFootsteps));
    effects->Create(Request(kEffectLayerMoveRefused));
    std::filesystem::remove(EffectManager::kEffectListPath);
    effects->Create(Request(kEffectBombExplosion));
    testing::internal::GetCapturedStderr();

    EXPECT_EQ(effects->Count(), 0u);
    EXPECT_EQ(sounds->PlayingCount(), 0u);
}

} // namespace
