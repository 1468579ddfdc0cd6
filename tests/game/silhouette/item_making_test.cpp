/*
 * Checks how silhouette items come into being and which rules hold for every kind: the size,
 * height and counter they take from a silhouette, the progress counter and effect their making
 * sets off, the list they join, and whether a change of the player's level removes them. The
 * placement test creates items straight from the factory, while the others go through SpawnItem,
 * directly or by way of ItemStage::Spawn. The factory and the state storages are process-wide and
 * go with the stage, so two stages in one test are kept in separate scopes.
 */
#include "game/silhouette/silhouette_item_factory.hpp"
#include "item_stage.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

// The three coordinates differ and none is zero, so a swapped or dropped one shows in the
// placement checks.
constexpr glm::vec3 kSilhouetteCentre{-40.0f, 2.0f, 0.5f};

/// What an item takes from the silhouette it stands for, as its own Place derives it.
struct Placement {
    ItemKind kind;
    // The size expected for a silhouette of size 3.4, not a factor to apply to it.
    float size;
    /// How far above the silhouette's centre the item stands.
    float lift;
    /// The counter Place sets; none where the item's states set it.
    std::optional<std::int32_t> counter;
};

void PrintTo(const Placement& placement, std::ostream* out) {
    *out << ItemPrototypeName(placement.kind);
}

class ItemPlacedFromASilhouette : public testing::TestWithParam<Placement> {};

// The item never joins a list, so the unique_ptr owns it; being declared after the stage, it is
// destroyed first, while the stage still stands.
TEST_P(ItemPlacedFromASilhouette, TakesItsSizeHeightAndCounterFromTheSilhouette) {
    const Placement& expected = GetParam();
    ItemStage items;
    // Differs from the player's level 0, so an item that kept a default level instead of the given
    // one would fail.
    const std::int32_t level = 2;
    const std::unique_ptr<CSilhouetteItemBase> item =
        EnsureFactory<CSilhouetteItemFactory>().Create(std::string(ItemPrototypeName(expected.kind)));
    ASSERT_NE(item, nullptr);

    // A bomb, for example, gets size 2 * 3.4 = 6.8 and is lifted by 3.4, from y 2.0 to 5.4; a
    // flask is lifted by half its size, to 3.7.
    item->Place(kSilhouetteCentre, level, ItemStage::kMaterialSize);

    const SilhouetteItemParameter& placed = item->parameter;
    EXPECT_EQ(placed.itemKind, expected.kind);
    EXPECT_FLOAT_EQ(placed.size, expected.size);
    EXPECT_FLOAT_EQ(placed.position.x, kSilhouetteCentre.x);
    EXPECT_FLOAT_EQ(placed.position.y, kSilhouetteCentre.y + expected.lift);
    EXPECT_FLOAT_EQ(placed.position.z, kSilhouetteCentre.z);
    EXPECT_EQ(placed.depthLevel, level);
    EXPECT_EQ(placed.stateIndex, 0);
    EXPECT_EQ(placed.removeFlag, 0);
    // Where no counter is expected, its value after Place is left unchecked.
    if (expected.counter) {
        EXPECT_EQ(placed.counter, *expected.counter);
    }
}

// For two placed materials (size 3.4): bombs and horns are twice as large, the bullets twice
// their item, the stool one and a half times.
INSTANTIATE_TEST_SUITE_P(EveryItem, ItemPlacedFromASilhouette,
                         testing::Values(Placement{kItemFlask, 3.4f, 1.7f, 25},
                                         Placement{kItemFlaskBullet, 6.8f, 0.0f, 30},
                                         Placement{kItemBike, 3.4f, 3.4f, std::nullopt},
                                         Placement{kItemBomb, 6.8f, 3.4f, std::nullopt},
                                         Placement{kItemAirHorn, 6.8f, 6.8f, std::nullopt},
                                         Placement{kItemAirHornBullet, 6.8f, 0.0f, 30},
                                         Placement{kItemJumpStool, 5.1f, 0.0f, std::nullopt},
                                         Placement{kItemNurseCall, 3.4f, 0.0f, 0}),
                         [](const testing::TestParamInfo<Placement>& placement) {
                             return std::string(ItemPrototypeName(placement.param.kind));
                         });

/// What making an item shows at once: the progress counter it adds to and its appearance effect.
struct Announcement {
    ItemKind kind;
    // Points to the GameState member that goes up by one; null means that making the item must
    // leave the whole game state as it was.
    std::int32_t GameState::*counter;
    std::optional<std::int32_t> effect;
};

void PrintTo(const Announcement& announcement, std::ostream* out) {
    *out << ItemPrototypeName(announcement.kind);
}

class MakingAnItem : public testing::TestWithParam<Announcement> {};

TEST_P(MakingAnItem, CountsItInItsProgressCounterAndPlaysItsAppearanceEffect) {
    const Announcement& expected = GetParam();
    ItemStage items;
    // Drops whatever effects the stage has started so far, so the list read below holds only what
    // the new item adds.
    EffectManager::Instance()->Clear();
    // A copy of the whole state with one counter raised: comparing it all at once also catches an
    // item that adds to a second counter.
    GameState counted = gameState;
    if (expected.counter != nullptr) {
        ++(counted.*expected.counter);
    }

    const CSilhouetteItemBase* item = items.Spawn(expected.kind, kSilhouetteCentre);

    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(items.InPlay(item));
    EXPECT_EQ(gameState, counted);
    // No frame has run since the spawn, so even the shortest effect is still in the list.
    const auto effects = items.stage.Effects();
    if (expected.effect) {
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_EQ(effects.front().first, *expected.effect);
        // The effect plays at the item's own place, lift included, and not at the silhouette's
        // centre: for the bike that is y 5.4 instead of 2.0.
        EXPECT_EQ(effects.front().second, item->parameter.position);
    } else {
        EXPECT_TRUE(effects.empty());
    }
}

// A nurse call counts as a jump stool; the bullets count nothing and announce nothing.
INSTANTIATE_TEST_SUITE_P(
    EveryItem, MakingAnItem,
    testing::Values(Announcement{kItemFlask, &GameState::flasksMade, kEffectFlaskCreated},
                    Announcement{kItemBike, &GameState::bikesMade, kEffectBikeCreated},
                    Announcement{kItemBomb, &GameState::bombsMade, kEffectBombFuse},
                    Announcement{kItemJumpStool, &GameState::stoolsMade, kEffectJumpStoolCreated},
                    Announcement{kItemNurseCall, &GameState::stoolsMade, kEffectNurseCallCreated},
                    Announcement{kItemAirHorn, &GameState::airHornsMade, kEffectAirHornCreated},
                    Announcement{kItemFlaskBullet, nullptr, std::nullopt},
                    Announcement{kItemAirHornBullet, nullptr, std::nullopt}),
    [](const testing::TestParamInfo<Announcement>& announcement) {
        return std::string(ItemPrototypeName(announcement.param.kind));
    });

TEST(MakingAnItem, JoinsThePendingItemsAndIsFirstUpdatedInTheNextPass) {
    ItemStage items;
    // Calls SpawnItem itself, because ItemStage::Spawn would move the item on to the live list at
    // once and hide the pending stage.
    CSilhouetteItemBase* flask = SpawnItem("Flask", kSilhouetteCentre, 0, ItemStage::kMaterialSize);
    ASSERT_NE(flask, nullptr);
    EXPECT_EQ(items.stage.storage->items->pending.Front(), flask);
    EXPECT_TRUE(items.stage.storage->items->live.IsEmpty());

    // This pass only takes the flask over into the live list, so its counter stays at the full 25;
    // the pass of the second frame lowers it to 24.
    items.Frame();
    EXPECT_EQ(items.stage.storage->items->live.Front(), flask);
    EXPECT_EQ(flask->parameter.counter, CFlask::kFuseFrames);
    items.Frame();
    EXPECT_EQ(flask->parameter.counter, CFlask::kFuseFrames - 1);
}

TEST(MakingAnItem, NothingIsMadeWithoutItemListsOrUnderANameWithNoPrototype) {
    {
        // A plain player stage has no item lists. The scope ends it before the ItemStage below is
        // built, as both use the same process-wide objects.
        PlayerStage withoutItems;
        const GameState before = gameState;
        EXPECT_EQ(SpawnItem("Flask", kSilhouetteCentre, 0, ItemStage::kMaterialSize), nullptr);
        // A refused item must not be counted either, so the progress counters are compared as well
        // as the result.
        EXPECT_EQ(gameState, before);
        // Still null after the call, so a request without item lists does not bring a factory into
        // being.
        EXPECT_EQ(ProcessWide<CSilhouetteItemFactory>::Instance(), nullptr);
    }
    ItemStage items;
    // Here lists and factory exist and only the name is unknown: the result is null and nothing
    // may be left pending.
    EXPECT_EQ(SpawnItem("Unicycle", kSilhouetteCentre, 0, ItemStage::kMaterialSize), nullptr);
    EXPECT_TRUE(items.stage.storage->items->pending.IsEmpty());
}

/// Whether an item goes when the player steps to another depth level.
struct LevelRule {
    ItemKind kind;
    // True means gone in the first item pass after the player's level changes; false means the
    // item ignores the level.
    bool leavesWithThePlayersLevel;
};

void PrintTo(const LevelRule& rule, std::ostream* out) {
    *out << ItemPrototypeName(rule.kind);
}

class PlayerChangingLevel : public testing::TestWithParam<LevelRule> {};

TEST_P(PlayerChangingLevel, RemovesTheItemsOfItsOldLevelButNotBulletsOrNurseCalls) {
    const LevelRule& rule = GetParam();
    ItemStage items;
    const glm::vec3 aboveTheGround(-40.0f, 10.0f, 0.0f);
    const CSilhouetteItemBase* item = items.Spawn(rule.kind, aboveTheGround);
    // Two frames here and one after the step stay below every timed end in this stage, such as the
    // bike's effect of 5 frames, the flask's fuse of 25 and a bullet's flight of 30, so an item
    // that is missing afterwards left because of the level.
    items.RunFrames(2);
    ASSERT_TRUE(items.InPlay(item));

    // The item was spawned on level 0, where the player stood; from here on the two differ.
    items.StepPlayerBack();
    items.Frame();

    // Checked in both directions, so an item that should stay but goes fails just like one that
    // should go but stays.
    EXPECT_EQ(items.Items(rule.kind).empty(), rule.leavesWithThePlayersLevel);
}

INSTANTIATE_TEST_SUITE_P(EveryItem, PlayerChangingLevel,
                         testing::Values(LevelRule{kItemFlask, true}, LevelRule{kItemBike, true},
                                         LevelRule{kItemBomb, true}, LevelRule{kItemAirHorn, true},
                                         LevelRule{kItemJumpStool, true}, LevelRule{kItemNurseCall, false},
                                         LevelRule{kItemFlaskBullet, false},
                                         LevelRule{kItemAirHornBullet, false}),
                         [](const testing::TestParamInfo<LevelRule>& rule) {
                             return std::string(ItemPrototypeName(rule.param.kind));
                         });

TEST(ItemFactory, EachItemClassHasItsStatesOnceTheFactoryIsMadeAndNoneAfterTheStage) {
    {
        // No item is spawned in this scope: building the stage with its item lists is enough to
        // make the factory and the states.
        ItemStage items;
        EXPECT_NE(ProcessWide<CFlaskStateStorage>::Instance(), nullptr);
        EXPECT_NE(ProcessWide<NurseCallStateStorage>::Instance(), nullptr);
        EXPECT_TRUE(ProcessWide<CBikeStateStorage>::Instance()->IsBuilt());
    }
    // The stage has ended with the scope. A storage that outlived it would be found by the next
    // stage built in the same process.
    EXPECT_EQ(ProcessWide<CSilhouetteItemFactory>::Instance(), nullptr);
    EXPECT_EQ(ProcessWide<CFlaskStateStorage>::Instance(), nullptr);
    EXPECT_EQ(ProcessWide<NurseCallStateStorage>::Instance(), nullptr);
    EXPECT_EQ(ProcessWide<CBikeStateStorage>::Instance(), nullptr);
}

} // namespace
