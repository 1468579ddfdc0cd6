/*
 * Gives each supported key a fixed number and gathers the numbers in one array for code that must
 * visit them all. The numbers follow physical position on the keyboard, so neighbouring keys tend
 * to have neighbouring codes. A new key needs both a constant and an entry in kAll, whose size is
 * deduced from its list; a constant left out of the list still compiles but is not visited.
 */
#pragma once

#include <array>

// Key codes of a standard PC keyboard as the game stores them: one index per key into the
// 256-byte key state, numbered as the PC keyboard's set-1 scan codes (extended keys with
// the high bit added). Bindings, developer keys and input scripts all use these numbers.
namespace Karst::Input::Key {

// The lowest code; index 0 of the key state belongs to no key here.
inline constexpr int Escape = 1;
// Digits 1 to 9 are their value plus one, so 9 is 10. Zero sits after 9 on the row and gets 11, so
// that sum does not hold for it.
inline constexpr int Digit1 = 2;
inline constexpr int Digit2 = 3;
inline constexpr int Digit3 = 4;
inline constexpr int Digit4 = 5;
inline constexpr int Digit5 = 6;
inline constexpr int Digit6 = 7;
inline constexpr int Digit7 = 8;
inline constexpr int Digit8 = 9;
inline constexpr int Digit9 = 10;
inline constexpr int Digit0 = 11;
inline constexpr int Minus = 12;
inline constexpr int Equals = 13;
inline constexpr int Backspace = 14;
inline constexpr int Tab = 15;
// Letters are numbered along the keyboard rows, not by alphabet: A is 30 but B is 48. A code
// therefore cannot be computed from a character.
inline constexpr int Q = 16;
inline constexpr int W = 17;
inline constexpr int E = 18;
inline constexpr int R = 19;
inline constexpr int T = 20;
inline constexpr int Y = 21;
inline constexpr int U = 22;
inline constexpr int I = 23;
inline constexpr int O = 24;
inline constexpr int P = 25;
inline constexpr int LeftBracket = 26;
inline constexpr int RightBracket = 27;
inline constexpr int Return = 28;
inline constexpr int LeftControl = 29;
inline constexpr int A = 30;
inline constexpr int S = 31;
inline constexpr int D = 32;
inline constexpr int F = 33;
inline constexpr int G = 34;
inline constexpr int H = 35;
inline constexpr int J = 36;
inline constexpr int K = 37;
inline constexpr int L = 38;
inline constexpr int Semicolon = 39;
inline constexpr int Apostrophe = 40;
inline constexpr int Grave = 41;
inline constexpr int LeftShift = 42;
inline constexpr int Backslash = 43;
inline constexpr int Z = 44;
inline constexpr int X = 45;
inline constexpr int C = 46;
inline constexpr int V = 47;
inline constexpr int B = 48;
inline constexpr int N = 49;
inline constexpr int M = 50;
inline constexpr int Comma = 51;
inline constexpr int Period = 52;
inline constexpr int Slash = 53;
inline constexpr int RightShift = 54;
inline constexpr int KeypadMultiply = 55;
inline constexpr int LeftAlt = 56;
inline constexpr int Space = 57;
inline constexpr int CapsLock = 58;
// F1 to F10 are 58 plus their number, so F10 is 68. F11 and F12 lie apart at 87 and 88, so a loop
// over function keys cannot run straight through.
inline constexpr int F1 = 59;
inline constexpr int F2 = 60;
inline constexpr int F3 = 61;
inline constexpr int F4 = 62;
inline constexpr int F5 = 63;
inline constexpr int F6 = 64;
inline constexpr int F7 = 65;
inline constexpr int F8 = 66;
inline constexpr int F9 = 67;
inline constexpr int F10 = 68;
inline constexpr int NumLock = 69;
inline constexpr int ScrollLock = 70;
// The keypad runs from its top row down, so 7 comes before 4 and 1, with minus and plus closing
// the first two rows. Keypad digits need a lookup, not arithmetic.
inline constexpr int Keypad7 = 71;
inline constexpr int Keypad8 = 72;
inline constexpr int Keypad9 = 73;
inline constexpr int KeypadMinus = 74;
inline constexpr int Keypad4 = 75;
inline constexpr int Keypad5 = 76;
inline constexpr int Keypad6 = 77;
inline constexpr int KeypadPlus = 78;
inline constexpr int Keypad1 = 79;
inline constexpr int Keypad2 = 80;
inline constexpr int Keypad3 = 81;
inline constexpr int Keypad0 = 82;
inline constexpr int KeypadPeriod = 83;
inline constexpr int F11 = 87;
inline constexpr int F12 = 88;
// From here on the codes are extended: the base code plus 128. Enter is 28 + 128 = 156, which
// keeps it distinct from Return at 28.
inline constexpr int KeypadEnter = 156;
inline constexpr int RightControl = 157;
inline constexpr int KeypadDivide = 181;
inline constexpr int PrintScreen = 183;
inline constexpr int RightAlt = 184;
inline constexpr int Pause = 197;
// The navigation keys reuse the keypad's base codes: Home is Keypad7, 71 + 128 = 199, and Delete
// is KeypadPeriod, 83 + 128 = 211. The gaps at 202, 204 and 206 fall where keypad minus, 5 and
// plus would be.
inline constexpr int Home = 199;
inline constexpr int Up = 200;
inline constexpr int PageUp = 201;
inline constexpr int Left = 203;
inline constexpr int Right = 205;
inline constexpr int End = 207;
inline constexpr int Down = 208;
inline constexpr int PageDown = 209;
inline constexpr int Insert = 210;
inline constexpr int Delete = 211;
inline constexpr int LeftWindows = 219;
inline constexpr int RightWindows = 220;
// The highest code, 93 + 128 = 221, still fits a 256-entry key state.
inline constexpr int Application = 221;

/// Every key code above, in ascending order; the keyboard layer maps each of them.
// clang-format off
inline constexpr std::array kAll{
    Escape, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    Minus, Equals, Backspace, Tab,
    Q, W, E, R, T, Y, U, I, O, P, LeftBracket, RightBracket, Return, LeftControl,
    A, S, D, F, G, H, J, K, L, Semicolon, Apostrophe, Grave, LeftShift, Backslash,
    Z, X, C, V, B, N, M, Comma, Period, Slash, RightShift, KeypadMultiply, LeftAlt, Space, CapsLock,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, NumLock, ScrollLock,
    Keypad7, Keypad8, Keypad9, KeypadMinus, Keypad4, Keypad5, Keypad6, KeypadPlus,
    Keypad1, Keypad2, Keypad3, Keypad0, KeypadPeriod, F11, F12,
    KeypadEnter, RightControl, KeypadDivide, PrintScreen, RightAlt, Pause,
    Home, Up, PageUp, Left, Right, End, Down, PageDown, Insert, Delete,
    LeftWindows, RightWindows, Application,
};
// clang-format on

} // namespace Karst::Input::Key
