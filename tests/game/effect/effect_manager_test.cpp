/*
 * Checks the effect manager's list from the outside: what Create adds for each type, what Update
 * removes, what Draw sends to the device, and what goes away with Clear or with the manager
 * itself. New effects go to the back of the list, which is where LatestLife and the tests look for
 * the one just made. Some types are built from the request alone, others from a row of the effect
 * list file, which the tests rewrite or remove to see how Create copes. Problems with that file
 * show up as lines on the standard error stream, so those tests capture it and count line ends.
 */
#include "engine/graphics/device_manager.hpp"
#include "game/effect/animation_effect.hpp"
#include "game/effect/effect_blank.hpp"
#include "game/effect/effect_manager.hpp"
#include "game/effect/extend_circle.hpp"
#include "game/effect/extend_line.hpp"
#include "game/effect/screen_animation.hpp"
#include "game/effect/silhouetting.hpp"
#include "tests/game/effect/effect_scene.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using EffectScene::Fixture;

class Effects : public Fixture {};

/// Whether the device manager's 3-D list still holds any drawable.
bool AnyDrawableListed(const Karst::DirectX::Manager& manager) {
    return !manager.List3D().empty();
}

struct TypeClassCase {
    std::int32_t type;
    std::function<bool(const EffectBase&)> isExpectedClass;
    std::string className;
};

void PrintTo(const TypeClassCase& made, std::ostream* out) {
    *out << "type " << made.type;
}

// Compares the exact dynamic type, so an effect of a class derived from the expected one does not
// pass, as it would with dynamic_cast.
template <typename Effect>
std::function<bool(const EffectBase&)> Is() {
    return [](const EffectBase& effect) { return typeid(effect) == typeid(Effect); };
}

// Fixture is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class EffectTypes : public Fixture, public testing::WithParamInterface<TypeClassCase> {};

TEST_P(EffectTypes, EachTypeMakesItsOwnKindOfEffect) {
    EffectRequest request = Request(GetParam().type);
    // Gives the types that load their pictures from the request a folder that exists; without it
    // an animation would have nothing to play.
    request.name = EffectScene::kBurst;
    testing::internal::CaptureStderr(); // a folder is no model for the silhouette's mesh
    effects->Create(request);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(effects->Count(), 1u);
    EXPECT_TRUE(GetParam().isExpectedClass(*effects->Effects().back()))
        << "type " << GetParam().type << " should make " << GetParam().className;
}

// Several types share AnimationEffect, so a failing case is told apart by its type number, which
// PrintTo and the message both give.
INSTANTIATE_TEST_SUITE_P(
    Table, EffectTypes,
    testing::Values(TypeClassCase{kEffectBlank, Is<EffectBlank>(), "EffectBlank"},
                    TypeClassCase{kEffectExtendLine, Is<ExtendLine>(), "ExtendLine"},
                    TypeClassCase{kEffectExtendCircle, Is<ExtendCircle>(), "ExtendCircle"},
                    TypeClassCase{kEffectAnimation, Is<AnimationEffect>(), "AnimationEffect"},
                    TypeClassCase{kEffectScreenAnimation, Is<ScreenAnimation>(), "ScreenAnimation"},
                    TypeClassCase{kEffectSilhouetting, Is<Silhouetting>(), "Silhouetting"},
                    TypeClassCase{kEffectBombExplosion, Is<AnimationEffect>(), "AnimationEffect"},
                    TypeClassCase{kEffectPlayerFootsteps, Is<AnimationEffect>(), "AnimationEffect"},
                    TypeClassCase{kEffectCurtainCall, Is<AnimationEffect>(), "AnimationEffect"},
                    TypeClassCase{kEffectLayerMoveRefused, Is<AnimationEffect>(), "AnimationEffect"}));

TEST_F(Effects, TypesWithoutAnEffectMakeNothingAndLatestLifeStaysWithTheLastEffectListed) {
    // A blank lives 10 frames, so three updates leave 7. That value differs from a fresh life and
    // from the 0 of an empty list, so a wrongly added effect or a lost blank would show.
    effects->Create(Request(kEffectBlank));
    effects->Update();
    effects->Update();
    effects->Update();

    for (const std::int32_t type : {27, 28, 29, 30, 31, 32, 35, 36, 1000, -1, -8}) {
        effects->Create(Request(type));
        EXPECT_EQ(effects->Count(), 1u) << "type " << type;
        EXPECT_EQ(effects->LatestLife(), 7) << "type " << type;
    }
}

TEST_F(Effects, LatestLifeOfAnEmptyListIsZero) {
    EXPECT_EQ(effects->LatestLife(), 0);
}

struct LifeCase {
    std::int32_t type;
    std::int32_t ownLife;
};

void PrintTo(const LifeCase& lived, std::ostream* out) {
    *out << "type " << lived.type;
}

class EffectLives : public Fixture, public testing::WithParamInterface<LifeCase> {};

TEST_P(EffectLives, ADurationOfZeroKeepsTheClassLifeAndAnyOtherReplacesIt) {
    EffectRequest request = Request(GetParam().type);
    request.name = EffectScene::kSpark;
    testing::internal::CaptureStderr(); // a picture is no model for the silhouette's mesh
    effects->Create(request);
    EXPECT_EQ(effects->LatestLife(), GetParam().ownLife);

    // The same request goes in again with a duration, which adds a second effect at the back;
    // LatestLife then reads that one and not the first.
    request.duration = 17;
    effects->Create(request);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(effects->LatestLife(), 17);
    EXPECT_EQ(effects->Effects().back()->TotalLife(), 17);
}

INSTANTIATE_TEST_SUITE_P(Table, EffectLives,
                         testing::Values(LifeCase{kEffectBlank, 10}, LifeCase{kEffectExtendLine, 30},
                                         LifeCase{kEffectExtendCircle, 60},
                                         LifeCase{kEffectSilhouetting, 10}));

// The life comes from the pictures and the frame wait, and a duration of 99 changes nothing. The
// board lives 3 * 5 / 2 = 7 frames, the half cut off by integer division; the screen animation
// lives 2 * 3 = 6, without the halving.
TEST_F(Effects, AnimatedEffectsLiveAsLongAsTheirAnimationWhateverTheDuration) {
    for (const std::int32_t duration : {0, 99}) {
        EffectRequest board = Request(kEffectAnimation);
        board.name = EffectScene::kBurst;
        board.frameWait = 5;
        board.duration = duration;
        effects->Create(board);
        EXPECT_EQ(effects->LatestLife(), EffectScene::kBurstCels * 5 / 2) << "duration " << duration;
        EXPECT_EQ(effects->Effects().back()->TotalLife(), 7);

        EffectRequest screen = Request(kEffectScreenAnimation);
        screen.name = EffectScene::kWhirl;
        screen.frameWait = 3;
        screen.duration = duration;
        effects->Create(screen);
        EXPECT_EQ(effects->LatestLife(), EffectScene::kWhirlCels * 3) << "duration " << duration;
    }
}

TEST_F(Effects, AnEffectOfLifeTenLeavesTheListInItsTenthUpdate) {
    effects->Create(Request(kEffectBlank));
    for (int frame = 1; frame <= 9; ++frame) {
        effects->Update();
        ASSERT_EQ(effects->Count(), 1u) << "frame " << frame;
    }
    EXPECT_EQ(effects->LatestLife(), 1);
    effects->Update();
    EXPECT_EQ(effects->Count(), 0u);
}

TEST_F(Effects, UpdateDeletesOnlyTheEffectsWhoseLifeRanOutAndKeepsTheOthersInOrder) {
    // Lives out of order put the effects that end at the middle and the back of the list. One
    // update turns 3, 1, 4, 2 into 2, 0, 3, 1 and drops the 0; the next leaves 1, 2 and the third
    // just 1.
    for (const std::int32_t life : {3, 1, 4, 2}) {
        EffectRequest request = Request(kEffectBlank);
        request.duration = life;
        effects->Create(request);
    }
    const auto lives = [this] {
        std::vector<std::int32_t> left;
        for (const auto& effect : effects->Effects()) {
            left.push_back(effect->Life());
        }
        return left;
    };
    effects->Update();
    EXPECT_EQ(lives(), (std::vector<std::int32_t>{2, 3, 1}));
    effects->Update();
    EXPECT_EQ(lives(), (std::vector<std::int32_t>{1, 2}));
    effects->Update();
    EXPECT_EQ(lives(), (std::vector<std::int32_t>{1}));
}

TEST_F(Effects, DrawDrawsEveryEffectInListOrder) {
    for (const float x : {-3.0f, 4.0f}) {
        EffectRequest request = Request(kEffectAnimation);
        request.name = EffectScene::kBurst;
        request.position = {x, 1.0f, 2.0f};
        effects->Create(request);
    }
    // The blank is listed but draws nothing here, so the device must record exactly the two
    // boards, in the order they were created.
    effects->Create(Request(kEffectBlank));

    effects->Draw();

    ASSERT_EQ(device->draws.size(), 2u);
    EXPECT_FLOAT_EQ(device->draws[0].world[3].x, -3.0f);
    EXPECT_FLOAT_EQ(device->draws[1].world[3].x, 4.0f);
}

TEST_F(Effects, ClearDeletesEveryEffectAndItsDrawables) {
    EffectRequest request = Request(kEffectAnimation);
    request.name = EffectScene::kBurst;
    effects->Create(request);
    // The board puts a drawable in the 3-D list; the second effect is a screen animation, so that
    // the 2-D list is checked after Clear as well.
    request.type = kEffectScreenAnimation;
    effects->Create(request);
    // Shows that there was something to remove; without it the checks after Clear could pass on a
    // list that was empty all along.
    ASSERT_TRUE(AnyDrawableListed(*services.manager));

    effects->Clear();

    EXPECT_EQ(effects->Count(), 0u);
    EXPECT_FALSE(AnyDrawableListed(*services.manager));
    EXPECT_TRUE(services.manager->List2D().empty());
    EXPECT_EQ(services.textures->Find(EffectScene::CelPath(EffectScene::kBurst, 0)), nullptr)
        << "the animation's pictures are let go";
}

TEST_F(Effects, DeletingTheManagerDeletesEveryEffect) {
    EffectRequest request = Request(kEffectBombExplosion);
    effects->Create(request);
    effects->Create(Request(kEffectExtendLine));
    ASSERT_TRUE(AnyDrawableListed(*services.manager));

    // Destroys the manager while the graphics services are still alive, so their lists can be read
    // afterwards.
    effects.reset();

    EXPECT_FALSE(AnyDrawableListed(*services.manager));
}

TEST_F(Effects, AMissingEffectListMakesNothingAndIsReportedOnce) {
    std::filesystem::remove(EffectManager::kEffectListPath);
    // A blank needs no row of the list, so it is made even with the file gone, and it gives
    // LatestLife something to hold on to.
    effects->Create(Request(kEffectBlank));

    testing::internal::CaptureStderr();
    effects->Create(Request(kEffectBombExplosion));
    effects->Create(Request(kEffectPlayerJump));
    effects->Create(Request(kEffectLayerMoveRefused));
    const std::string report = testing::internal::GetCapturedStderr();

    EXPECT_EQ(effects->Count(), 1u);
    EXPECT_EQ(effects->LatestLife(), 10) << "the blank made before is still the latest";
    // Three types ask for the missing file, yet one line is written: the report is made once for
    // the file, not once for each request.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    EXPECT_NE(report.find(EffectManager::kEffectListPath), std::string::npos) << report;
}

TEST_F(Effects, ARowMissingFromTheListMakesNothingAndIsReportedOncePerRow) {
    WriteEffectList(EffectScene::EffectListText({EffectScene::FullListRow(0), EffectScene::FullListRow(1)}));

    testing::internal::CaptureStderr();
    for (int attempt = 0; attempt < 3; ++attempt) {
        effects->Create(Request(kEffectBicycleBell));
        effects->Create(Request(kEffectCurtainCall));
    }
    // A row before the first is refused like one past the end, and it is reported too.
    effects->CreateFromList(Request(kEffectBombExplosion), -1);
    const std::string report = testing::internal::GetCapturedStderr();

    EXPECT_EQ(effects->Count(), 0u);
    // Rows 2 and 25 are asked for three times each and row -1 once; with one report for each row
    // that makes 3 lines, not 7.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 3) << report;
    EXPECT_NE(report.find("row 2"), std::string::npos) << report;
    EXPECT_NE(report.find("row 25"), std::string::npos) << report;

    effects->Create(Request(kEffectStoolSprung));
    EXPECT_EQ(effects->Count(), 1u) << "the rows that are there still work";
}

TEST_F(Effects, AListWithTooFewColumnsMakesNothing) {
    // The file has its two heading lines and two rows, but just two of the seven columns that
    // EffectListText writes, so a row that exists can still be unusable.
    WriteEffectList("Folder,Width\nstring,float\n" + EffectScene::kBurst + ",3\n" + EffectScene::kBurst +
                    ",4\n");
    testing::internal::CaptureStderr();
    effects->Create(Request(kEffectBombExplosion));
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(effects->Count(), 0u);
    EXPECT_NE(report, "");
}

TEST_F(Effects, TheListIsReadAfreshForEveryRequest) {
    effects->Create(Request(kEffectBombExplosion));
    EffectScene::ListRow changed = EffectScene::FullListRow(0);
    changed.halfWidth = 40.0f;
    WriteEffectList(EffectScene::EffectListText({changed}));

    effects->Create(Request(kEffectBombExplosion));

    // Row 0 has a half width of 2 + 0 = 2 in the full list. The first effect keeps that value
    // after the file changes, while the second takes the new 40.
    EXPECT_FLOAT_EQ(effects->Effects().front()->Request().boardSize.halfWidth, 2.0f);
    EXPECT_FLOAT_EQ(effects->Effects().back()->Request().boardSize.halfWidth, 40.0f);
}

} // namespace
