/*
 * Checks that Keyboard::Instance() returns the living Keyboard and goes back to null once that
 * object is destroyed.
 */
#include "engine/input/keyboard.hpp"

#include <gtest/gtest.h>

namespace {

using Karst::DirectX::Input::Keyboard;

TEST(KeyboardInstance, TheLiveKeyboardIsTheProcessWideOne) {
    {
        Keyboard keyboard;
        EXPECT_EQ(Keyboard::Instance(), &keyboard);
    }
    EXPECT_EQ(Keyboard::Instance(), nullptr);
}

} // namespace
