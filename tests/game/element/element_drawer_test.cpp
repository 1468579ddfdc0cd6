/*
 * Checks the order in which the drawer draws its elements and the walk that lets them mark covers.
 * Logging elements are given depths and added to a drawer, and each call they receive is appended
 * to a log shared by the test's elements, which is then compared with the expected sequence. The
 * tests on view depth instead compute a depth from a world position, with and without a camera
 * manager. An element writes to the log even when destroyed, so the log has to be declared before
 * the elements and compared while they still live.
 */
#include "engine/graphics/camera_manager.hpp"
#include "engine/graphics/matrix_math.hpp"
#include "game/element/element_drawer.hpp"
#include "game/element/process_wide.hpp"
#include "logging_element.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// NaN compares false with every number, itself included, so a plain "greater than" sort gives it
// no consistent place. As a plane it is still a set optional, which differs from having no plane.
constexpr float kUnknownDepth = std::numeric_limits<float>::quiet_NaN();

// The names in drawOrder are indices into depthsInAddingOrder: depths 3, 10, 7 are drawn as "1",
// "2", "0".
struct DrawOrderCase {
    const char* name;
    std::vector<float> depthsInAddingOrder;
    std::vector<std::string> drawOrder;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const DrawOrderCase& drawCase, std::ostream* out) {
    *out << drawCase.name;
}

class DrawOrder : public testing::TestWithParam<DrawOrderCase> {};

// Elements are named by the order in which they joined: "0", "1", ...
TEST_P(DrawOrder, FarElementsAreDrawnFirstAndEqualDepthsInTheOrderTheyJoined) {
    std::vector<std::string> log;
    std::vector<std::unique_ptr<LoggingElement>> elements;
    CElementDrawer drawer;
    for (const float depth : GetParam().depthsInAddingOrder) {
        // The size is read before the push, so the first element is named "0".
        elements.push_back(MakeLoggingElement(std::to_string(elements.size()), log));
        elements.back()->viewDepth = depth;
        drawer.AddToDrawer(elements.back().get());
    }

    drawer.DrawAll();
    std::vector<std::string> expected;
    for (const std::string& name : GetParam().drawOrder) {
        expected.push_back(name + ".Draw");
    }
    EXPECT_THAT(log, ElementsAreArray(expected));
}

// With depths 2, 8, 2, 8, 2 the two eights come first as 1, 3, then the twos as 0, 2, 4, each
// group in joining order. Negative depths sort like other numbers: 12, 0, -4.
INSTANTIATE_TEST_SUITE_P(
    ElementDrawer, DrawOrder,
    testing::Values(
        DrawOrderCase{"NearestLast", {3.0f, 10.0f, 7.0f}, {"1", "2", "0"}},
        DrawOrderCase{"EqualDepthsKeepTheirOrder", {5.0f, 5.0f, 5.0f, 5.0f}, {"0", "1", "2", "3"}},
        DrawOrderCase{"EqualDepthsAmongOthers", {2.0f, 8.0f, 2.0f, 8.0f, 2.0f}, {"1", "3", "0", "2", "4"}},
        DrawOrderCase{"BehindTheCameraComesLast", {0.0f, -4.0f, 12.0f}, {"2", "0", "1"}},
        DrawOrderCase{"AnUnknownDepthIsDrawnFirstAndTheRestStaySorted",
                      {1.0f, kUnknownDepth, 9.0f, 4.0f},
                      {"1", "2", "3", "0"}}),
    [](const testing::TestParamInfo<DrawOrderCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(ElementDrawer, ElementsThatBecomeEqualInDepthKeepTheOrderOfTheLastFrame) {
    std::vector<std::string> log;
    LoggingElement first("first", log);
    LoggingElement second("second", log);
    LoggingElement third("third", log);
    CElementDrawer drawer;
    for (LoggingElement* element : {&first, &second, &third}) {
        element->viewDepth = 6.0f;
        drawer.AddToDrawer(element);
    }
    // Depth 9 against 6 moves "second" to the front in the first DrawAll. Clearing the log drops
    // that frame, so only the order kept once the depths are equal again is compared.
    second.viewDepth = 9.0f;
    drawer.DrawAll();
    second.viewDepth = 6.0f;
    log.clear();
    drawer.DrawAll();
    EXPECT_THAT(log, ElementsAre("second.Draw", "first.Draw", "third.Draw"))
        << "the list stays sorted from frame to frame, and a stable sort does not disturb equal depths";
}

TEST(ElementDrawer, RemovingUnlinksTheFirstEntryOnlyAndAnElementNotInTheListIsIgnored) {
    std::vector<std::string> log;
    LoggingElement kept("kept", log);
    LoggingElement twice("twice", log);
    LoggingElement stranger("stranger", log);
    CElementDrawer drawer;
    drawer.AddToDrawer(&twice);
    drawer.AddToDrawer(&kept);
    drawer.AddToDrawer(&twice);

    drawer.RemoveFromDrawer(&stranger);
    EXPECT_EQ(drawer.Size(), 3u);
    // The list is twice, kept, twice; losing its first entry leaves kept, twice. Removing the last
    // entry instead would give the opposite order.
    drawer.RemoveFromDrawer(&twice);
    EXPECT_EQ(drawer.Size(), 2u);
    drawer.DrawAll();
    EXPECT_THAT(log, ElementsAre("kept.Draw", "twice.Draw"));
}

TEST(ElementDrawer, ElementsJoinAndLeaveTheRunningStagesListThroughTheirInitAndUninit) {
    std::vector<std::string> log;
    LoggingElement element("piece", log);
    // This first round relies on no process-wide drawer existing yet; Init and Uninit must then
    // both pass without one.
    element.Init();
    element.Uninit();
    EXPECT_THAT(log, ElementsAre("piece.Init", "piece.Uninit without drawer")) << "no drawer, no harm";

    CElementDrawer& drawer = ProcessWide<CElementDrawer>::Ensure();
    element.Init();
    EXPECT_TRUE(drawer.Contains(&element));
    element.Uninit();
    EXPECT_FALSE(drawer.Contains(&element));
    // Deletes the process-wide drawer so that later tests in the same process start without one;
    // the reference above is invalid from here on.
    ProcessWide<CElementDrawer>::Delete();
}

class ViewDepth : public testing::Test {
protected:
    // Must stay above the element, which keeps a pointer to it and writes a last entry on
    // destruction; members are destroyed in reverse order.
    std::vector<std::string> log;
    LoggingElement element{"piece", log};
};

TEST_F(ViewDepth, IsTheDistanceInFrontOfTheCameraAlongItsLine) {
    Karst::DirectX::Camera::Manager camera;
    ASSERT_EQ(Karst::DirectX::Camera::Manager::Instance(), &camera);
    // The camera stands at z -10 and looks along +z, so the depth is z + 10: 5 gives 15, and -12
    // gives -2, behind the camera.
    camera.view =
        Karst::DirectX::Math::LookAtLH({3.0f, 2.0f, -10.0f}, {3.0f, 2.0f, 0.0f}, {0.0f, 1.0f, 0.0f});

    element.UpdateViewDepth({-7.0f, 40.0f, 5.0f});
    EXPECT_FLOAT_EQ(element.viewDepth, 15.0f) << "sideways offsets do not change the depth";
    element.UpdateViewDepth({0.0f, 0.0f, -12.0f});
    EXPECT_FLOAT_EQ(element.viewDepth, -2.0f);
}

TEST_F(ViewDepth, WithoutACameraManagerIsTheWorldZ) {
    // Holds only while no camera manager is alive; the one in the test above is a local that ends
    // with its test.
    ASSERT_EQ(Karst::DirectX::Camera::Manager::Instance(), nullptr);
    element.UpdateViewDepth({1.0f, 2.0f, 4.5f});
    EXPECT_EQ(element.viewDepth, 4.5f);
}

/// One element of a cover walk: its view depth, and its plane or whether it is opaque.
struct WalkedElement {
    float viewDepth;
    // Empty for an element that draws no flat board; the cases below set opaque only on such
    // elements.
    std::optional<float> planeZ;
    bool opaque = false;
};

struct CoverWalkCase {
    const char* name;
    std::vector<WalkedElement> elements;
    std::vector<std::string> marked;
};

void PrintTo(const CoverWalkCase& walkCase, std::ostream* out) {
    *out << walkCase.name;
}

class CoverWalk : public testing::TestWithParam<CoverWalkCase> {};

// Elements are named by the order in which they joined; the walk goes in draw order.
TEST_P(CoverWalk, OnlyBoardsThatNothingDrawnBeforeThemCouldShowThroughMark) {
    std::vector<std::string> log;
    std::vector<std::unique_ptr<LoggingElement>> elements;
    CElementDrawer drawer;
    for (const WalkedElement& given : GetParam().elements) {
        elements.push_back(MakeLoggingElement(std::to_string(elements.size()), log));
        elements.back()->viewDepth = given.viewDepth;
        elements.back()->planeZ = given.planeZ;
        elements.back()->opaque = given.opaque;
        drawer.AddToDrawer(elements.back().get());
    }

    // No DrawAll runs first, so the far-to-near order must already come from adding or from the
    // walk itself.
    drawer.MarkCovers();
    std::vector<std::string> expected;
    for (const std::string& name : GetParam().marked) {
        expected.push_back(name + ".MarkCover");
    }
    EXPECT_THAT(log, ElementsAreArray(expected));
}

// A smaller plane z is nearer. With planes 7, 2, 5, 1 the board at 5 lies behind the one at 2
// already passed, so it does not mark, yet the walk continues and 1 marks. Equal planes both mark.
// An element with neither a plane nor opaque drawing stops the walk, so the board at 5 after it
// stays unmarked.
INSTANTIATE_TEST_SUITE_P(
    ElementDrawer, CoverWalk,
    testing::Values(
        CoverWalkCase{"BoardsFromFarToNearAllMark", {{5, 3.0f}, {9, 7.0f}, {7, 5.0f}}, {"1", "2", "0"}},
        CoverWalkCase{"BoardsInOnePlaneAllMark", {{6, 4.0f}, {6, 4.0f}}, {"0", "1"}},
        CoverWalkCase{"ABoardDrawnAfterANearerOneDoesNot",
                      {{9, 7.0f}, {8, 2.0f}, {7, 5.0f}, {6, 1.0f}},
                      {"0", "1", "3"}},
        CoverWalkCase{
            "AnOpaqueModelLetsTheWalkGoOn", {{9, 7.0f}, {8, std::nullopt, true}, {7, 5.0f}}, {"0", "2"}},
        CoverWalkCase{"AnythingElseEndsIt", {{9, 7.0f}, {8, std::nullopt}, {7, 5.0f}}, {"0"}},
        CoverWalkCase{
            "ABoardInNoPlaneThatIsANumberEndsIt", {{9, 7.0f}, {8, kUnknownDepth}, {7, 5.0f}}, {"0"}}),
    [](const testing::TestParamInfo<CoverWalkCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(ElementDrawer, TheWalkLeavesTheDrawOrderAsDrawingWouldFindIt) {
    std::vector<std::string> log;
    LoggingElement near("near", log);
    LoggingElement far("far", log);
    near.viewDepth = 2.0f;
    far.viewDepth = 8.0f;
    near.planeZ = 0.0f;
    far.planeZ = 6.0f;
    CElementDrawer drawer;
    // The near element joins first, so the expected far-to-near order cannot come from joining
    // order alone.
    drawer.AddToDrawer(&near);
    drawer.AddToDrawer(&far);
    drawer.MarkCovers();
    drawer.DrawAll();
    EXPECT_THAT(log, ElementsAre("far.MarkCover", "near.MarkCover", "far.Draw", "near.Draw"));
}

} // namespace
