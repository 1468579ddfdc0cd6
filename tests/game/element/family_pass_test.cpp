/*
 * Exercises the per-frame pass over a family's elements, using elements that write their calls to
 * a shared log. The pass updates the live list front to back, then Uninits and deletes the
 * finished ones, and last moves the pending list onto the end of live. Work hooked into an
 * element's Update lets a test add or finish elements in the middle of a pass. The remaining tests
 * cover the single-list helpers, lists that were never made, and deletion order.
 */
#include "game/element/element_drawer.hpp"
#include "game/element/element_list.hpp"
#include "game/element/element_list_pair.hpp"
#include "game/element/family_pass.hpp"
#include "game/element/process_wide.hpp"
#include "logging_element.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> NamesIn(const ElementList<LoggingElement>& list) {
    std::vector<std::string> names;
    for (const LoggingElement* element : list) {
        names.push_back(element->name);
    }
    return names;
}

class FamilyPass : public testing::Test {
protected:
    // Must come before AddLive, whose elements join the drawer in Init.
    void SetUp() override { drawer = &ProcessWide<CElementDrawer>::Ensure(); }
    void TearDown() override {
        // Deletes the elements while the drawer they joined still exists.
        items.reset();
        ProcessWide<CElementDrawer>::Delete();
    }

    /// Makes, Inits and appends to `live` one element per name.
    void AddLive(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            auto element = MakeLoggingElement(name, log);
            element->Init();
            items->live.Append(std::move(element));
        }
        log.clear();
    }

    // Elements keep a pointer to this vector and write to it when deleted, so it has to outlive
    // them.
    std::vector<std::string> log;
    CElementDrawer* drawer = nullptr;
    std::optional<ElementListPair<LoggingElement>> items{std::in_place};
};

TEST_F(FamilyPass, AnElementMadeDuringThePassWaitsAndIsUpdatedFromTheNextPassOnAfterTheOldOnes) {
    AddLive({"horn", "stool"});
    bool fired = false;
    items->live.Front()->duringUpdate = [this, &fired](LoggingElement&) {
        // The hook runs again in the second pass; without the flag it would make a second bullet
        // there.
        if (!fired) {
            fired = true;
            auto bullet = MakeLoggingElement("bullet", log);
            bullet->Init();
            // Goes to pending, not live, because the pass is walking live at this moment.
            items->pending.Append(std::move(bullet));
        }
    };

    RunFamilyPass(items);
    EXPECT_THAT(log, ElementsAre("horn.Update", "bullet.Init", "stool.Update"));
    EXPECT_THAT(NamesIn(items->live), ElementsAre("horn", "stool", "bullet"));
    EXPECT_TRUE(items->pending.IsEmpty());

    log.clear();
    RunFamilyPass(items);
    EXPECT_THAT(log, ElementsAre("horn.Update", "stool.Update", "bullet.Update"));
}

TEST_F(FamilyPass, AnElementFinishedDuringThePassIsUpdatedThenGoneBeforeTheFrameDraws) {
    AddLive({"bomb", "flask", "bike"});
    for (LoggingElement* element : items->live) {
        if (element->name == "flask") {
            element->duringUpdate = [](LoggingElement& flask) { flask.removeFlag = 1; };
        }
    }

    RunFamilyPass(items);
    // The flag is set during flask's update, yet bike is still updated before flask is removed:
    // reaping waits for the whole list.
    EXPECT_THAT(log,
                ElementsAre("bomb.Update", "flask.Update", "bike.Update", "flask.Uninit", "flask.delete"));
    EXPECT_THAT(NamesIn(items->live), ElementsAre("bomb", "bike"));

    log.clear();
    drawer->DrawAll();
    EXPECT_THAT(log, ElementsAre("bomb.Draw", "bike.Draw"));
}

TEST_F(FamilyPass, AnElementThatJoinedDuringThePassIsNotReapedInIt) {
    AddLive({"material"});
    bool respawned = false;
    items->live.Front()->duringUpdate = [this, &respawned](LoggingElement&) {
        if (!respawned) {
            respawned = true;
            auto lost = MakeLoggingElement("lost", log);
            // Arrives already marked as finished. Pending elements join after the reaping, so the
            // first pass keeps it and the second updates it once, then removes it.
            lost->removeFlag = 1;
            items->pending.Append(std::move(lost));
        }
    };

    RunFamilyPass(items);
    EXPECT_THAT(NamesIn(items->live), ElementsAre("material", "lost"));
    log.clear();
    RunFamilyPass(items);
    EXPECT_THAT(log, ElementsAre("material.Update", "lost.Update", "lost.Uninit", "lost.delete"));
}

TEST_F(FamilyPass, ThePapierMacheListReapsByItsOwnRule) {
    AddLive({"boss", "minion"});
    // Replaces the removeFlag test: minion's flag stays 0 and it is removed all the same.
    const auto isMinionOutOfSight = [](const LoggingElement& element) { return element.name == "minion"; };
    RunFamilyPass(*items, isMinionOutOfSight);
    EXPECT_THAT(NamesIn(items->live), ElementsAre("boss"));
}

TEST(FamilyLists, AListThatIsOnlyUpdatedAndReapedKeepsItsOrder) {
    std::vector<std::string> log;
    std::optional<ElementList<LoggingElement>> enemies{std::in_place};
    for (const char* name : {"first", "second", "third"}) {
        enemies->Append(MakeLoggingElement(name, log));
    }
    for (LoggingElement* enemy : *enemies) {
        // Marks both ends and leaves the middle, so removal has to keep the list intact on either
        // side of a survivor.
        if (enemy->name != "second") {
            enemy->duringUpdate = [](LoggingElement& dying) { dying.removeFlag = 1; };
        }
    }

    UpdateAndReap(enemies);
    EXPECT_THAT(log,
                ElementsAre("first.Update", "second.Update", "third.Update", "first.Uninit without drawer",
                            "first.delete", "third.Uninit without drawer", "third.delete"));
    EXPECT_THAT(NamesIn(*enemies), ElementsAre("second"));
}

TEST(FamilyLists, AListTheStageNeverMadeIsSkippedByEveryPass) {
    std::optional<ElementList<LoggingElement>> neverMade;
    std::optional<ElementListPair<LoggingElement>> neverMadePair;
    UpdateEach(neverMade);
    UpdateAndReap(neverMade);
    RunFamilyPass(neverMadePair);
    EXPECT_FALSE(neverMade.has_value());
    EXPECT_FALSE(neverMadePair.has_value());
}

TEST(FamilyLists, DeletingAListDeletesItsElementsFrontToBack) {
    std::vector<std::string> log;
    {
        // The inner scope ends the list's life before the check. No Uninit entry appears there:
        // deleting a list does not Uninit its elements.
        ElementList<LoggingElement> layers;
        layers.Append(MakeLoggingElement("near", log));
        layers.Append(MakeLoggingElement("far", log));
    }
    EXPECT_THAT(log, ElementsAre("near.delete", "far.delete"));
}

TEST(FamilyLists, AnEmptyListHasNoFront) {
    ElementList<LoggingElement> haribote;
    EXPECT_EQ(haribote.Front(), nullptr);
    EXPECT_THAT(NamesIn(haribote), IsEmpty());
}

} // namespace
