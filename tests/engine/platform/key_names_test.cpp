/*
 * Checks that three views of the keyboard agree: the list of game key codes, the names scripts use
 * for them, and the scancode table. The tests walk Key::kAll and go from code to name or scancode
 * and back, then try inputs that must give nothing.
 */
#include "engine/platform/key_codes.hpp"
#include "engine/platform/key_names.hpp"
#include "engine/platform/scancode_table.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

namespace Key = Karst::Input::Key;
using Karst::Platform::KeyCodeFromName;
using Karst::Platform::KeyNameFromCode;

TEST(KeyNames, EveryGameKeyHasANameThatLeadsBackToIt) {
    for (const int keyCode : Key::kAll) {
        const std::string name = KeyNameFromCode(keyCode);
        SCOPED_TRACE(keyCode);
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(KeyCodeFromName(name), keyCode) << name;
    }
}

TEST(KeyNames, NoTwoGameKeysShareAName) {
    std::set<std::string> names;
    for (const int keyCode : Key::kAll) {
        // insert reports false in second when the name is already in the set, so every clash is
        // listed in one run.
        EXPECT_TRUE(names.insert(KeyNameFromCode(keyCode)).second) << KeyNameFromCode(keyCode);
    }
}

// Case does not matter: "space" and "Space" both give 57. A digit is a key's name, not its code,
// so "1" gives 2.
TEST(KeyNames, ScriptNamesOfTheGamesKeysGiveTheirKeyCodes) {
    const struct {
        const char* name;
        int keyCode;
    } cases[] = {
        {"Left", 203},      {"Right", 205},      {"Up", 200},      {"Down", 208}, {"Space", 57},
        {"B", 48},          {"Escape", 1},       {"Return", 28},   {"F3", 61},    {"F4", 62},
        {"R", 19},          {"N", 49},           {"1", 2},         {"F11", 87},   {"F12", 88},
        {"Q", 16},          {"Z", 44},           {"Keypad 1", 79}, {"space", 57}, {"f3", 61},
        {"Left Shift", 42}, {"Right Ctrl", 157},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyCodeFromName(c.name), c.keyCode) << c.name;
    }
}

// Names must match whole: a leading space is not trimmed and an underscore does not stand for a
// space.
TEST(KeyNames, UnknownNamesGiveNoKey) {
    for (const char* name : {"", "Bogus", "Button0", "StickX=5", "Left_Shift", " Space"}) {
        EXPECT_EQ(KeyCodeFromName(name), std::nullopt) << '"' << name << '"';
    }
}

TEST(KeyNames, CodesWithoutAKeyHaveNoName) {
    for (const int keyCode : {-1, 0, 84, 255, 256, 100000}) {
        EXPECT_EQ(KeyNameFromCode(keyCode), "") << keyCode;
    }
}

TEST(KeyCodes, TheKeyListHoldsEachCodeOnceInAscendingOrder) {
    // Looks for a neighbour pair whose left code is greater than or equal to the right one;
    // finding none proves the list strictly ascending, hence free of duplicates. The first and
    // last codes then bound all the others.
    EXPECT_TRUE(std::adjacent_find(Key::kAll.begin(), Key::kAll.end(), std::greater_equal<>()) ==
                Key::kAll.end());
    EXPECT_GT(Key::kAll.front(), 0);
    EXPECT_LT(Key::kAll.back(), 256);
}

TEST(ScancodeTable, MapsEveryGameKeyBothWaysAndNothingElse) {
    // Equal sizes are what rule out extra entries: the loop below only shows that each game key is
    // mapped and leads back to itself.
    EXPECT_EQ(Karst::Platform::ScancodeKeyTable().size(), Key::kAll.size());
    for (const int keyCode : Key::kAll) {
        const std::optional<int> scancode = Karst::Platform::ScancodeFromKeyCode(keyCode);
        ASSERT_TRUE(scancode.has_value()) << keyCode;
        EXPECT_EQ(Karst::Platform::KeyCodeFromScancode(*scancode), keyCode);
    }
    for (const int outside : {-1, 0, 512, 100000}) {
        EXPECT_EQ(Karst::Platform::KeyCodeFromScancode(outside), std::nullopt) << outside;
        EXPECT_EQ(Karst::Platform::ScancodeFromKeyCode(outside), std::nullopt) << outside;
    }
}

} // namespace
