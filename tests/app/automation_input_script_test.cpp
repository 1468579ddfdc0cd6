/*
 * Checks input scripts in three groups: parsing text into lines, playing them frame by frame
 * through ScriptInputDevices, and recording live input back into a file. A script line names a
 * frame and everything held from then until the next line, so most cases look at the frames around
 * a change. Playback tests set the frame before they update or read a device. Recorder tests
 * compare the exact file text, and some parse it again to show that both sides agree on the
 * format.
 */
#include "app/automation/input_recorder.hpp"
#include "app/automation/input_script.hpp"
#include "engine/input/joypad_manager.hpp"
#include "engine/platform/key_codes.hpp"
#include "tests/support/temp_folder.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace Key = Karst::Input::Key;
namespace fs = std::filesystem;
using Automation::HeldInputs;
using Automation::InputRecorder;
using Automation::InputScript;
using Automation::InputScriptLine;
using Automation::ParseInputScript;
using Automation::ParseInputScriptText;
using Automation::ScriptInputDevices;
using Karst::DirectX::Input::JoypadManager;
using Karst::Input::JoyState;
using Karst::Input::kDownBit;
using Karst::Input::KeyStateArray;

constexpr std::uint32_t Bit(int button) {
    // The one is unsigned and 32 bits wide, so the shift for button 31 is well defined.
    return std::uint32_t{1} << button;
}

InputScript Parse(const std::string& text) {
    std::string error;
    std::optional<InputScript> script = ParseInputScriptText(text, "test.script", error);
    EXPECT_TRUE(script.has_value()) << error;
    // A script that fails to parse marks the test failed and then plays as an empty one, so the
    // caller can go on without checking.
    return script.value_or(InputScript());
}

// A folder of its own per test, removed afterwards.
class ScriptFiles : public ::testing::Test {
protected:
    fs::path Write(const std::string& name, const std::string& text) const {
        return scratch.Write(name, text);
    }
    static std::string Read(const fs::path& path) { return ReadWholeFile(path); }

    const TempFolder scratch;
    // Refers into scratch and must stay declared after it, since members are initialized in order
    // of declaration.
    const fs::path& folder = scratch.path;
};

// ---- Reading scripts ----

TEST(InputScriptReading, GoodScriptsGiveTheirLines) {
    // Expected keys stand in one fixed order, not the script's: "Right Space" gives Space, Right.
    // A key named twice counts once. The first number is the frame and a later 1 is a key, as in
    // "1 F3 F4 R N 1".
    const struct {
        const char* text;
        std::vector<InputScriptLine> lines;
    } cases[] = {
        {"", {}},
        {"# only a comment\n\n   \n", {}},
        {"0 -\n", {{0, {}}}},
        {"5 Right\n10 Right Space  # jump\n12 -",
         {{5, {{Key::Right}}}, {10, {{Key::Space, Key::Right}}}, {12, {}}}},
        {"\t3\tspace\r\n7 Left_Shift Keypad_1 Minus\r\n",
         {{3, {{Key::Space}}}, {7, {{Key::Minus, Key::LeftShift, Key::Keypad1}}}}},
        {"0 Button0 Button31 StickX=-1000 StickY=1000", {{0, {{}, Bit(0) | Bit(31), -1000, 1000}}}},
        {"2 Space B Space", {{2, {{Key::B, Key::Space}}}}},
        {"1 F3 F4 R N 1 Escape Return F11",
         {{1, {{Key::Escape, Key::Digit1, Key::R, Key::Return, Key::N, Key::F3, Key::F4, Key::F11}}}}},
        {"0 StickY=-0 StickX=7", {{0, {{}, 0, 7, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Parse(c.text).Lines(), c.lines);
    }
}

TEST(InputScriptReading, BadScriptsNameTheFileTheLineAndTheFault) {
    const struct {
        const char* text;
        int line;
        const char* fault;
    } cases[] = {
        {"0 Space\n5 Jump\n", 2, "'Jump'"},
        {"0 StickX=abc", 1, "StickX=abc"},
        {"0 StickX=", 1, "StickX="},
        {"0 StickX=+5", 1, "StickX=+5"},
        {"# comment\n\n0 StickX=1001", 3, "outside"},
        {"0 StickY=-1001", 1, "outside"},
        {"0 StickX=1 StickX=2", 1, "twice"},
        {"0 Button32", 1, "Button32"},
        {"0 ButtonA", 1, "ButtonA"},
        {"10 Space\n5 B", 2, "frame 5"},
        {"5 Space\n5 B", 2, "frame 5"},
        {"Space", 1, "frame number"},
        {"0 Space\n+5 B", 2, "frame number"},
        {"-1 Space", 1, "negative"},
        {"99999999999 Space", 1, "too large"},
        {"3", 1, "'-'"},
        {"3 # nothing after the frame", 1, "'-'"},
        {"3 - Space", 1, "'-'"},
        {"0 Left Shift", 1, "'Shift'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(ParseInputScriptText(c.text, "bad.script", error).has_value());
        const std::string where = "bad.script:" + std::to_string(c.line) + ": ";
        // The place must open the message exactly, while the fault may stand anywhere in it.
        EXPECT_EQ(error.substr(0, where.size()), where) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

TEST_F(ScriptFiles, ScriptIsReadFromItsFileAndErrorsNameThatFile) {
    std::string error;
    const fs::path good = Write("good.script", "0 Space\n");
    ASSERT_TRUE(ParseInputScript(good, error).has_value()) << error;

    // "Spaceship" begins with a valid key name, so this also shows that a word has to match as a
    // whole.
    const fs::path bad = Write("bad.script", "0 Space\n4 Spaceship\n");
    EXPECT_FALSE(ParseInputScript(bad, error).has_value());
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(error.rfind(bad.string() + ":2: ", 0), 0U) << error;
}

TEST_F(ScriptFiles, MissingFileAFolderOrAnEndlessFileIsAnErrorNamingIt) {
    // The last path never reaches an end of file, so the parser has to give up by itself for this
    // test to finish.
    for (const fs::path& path : {folder / "absent.script", folder, fs::path("/dev/zero")}) {
        std::string error;
        EXPECT_FALSE(ParseInputScript(path, error).has_value());
        EXPECT_EQ(error.rfind(path.string() + ": ", 0), 0U) << error;
    }
}

// ---- Playing scripts ----

TEST(ScriptPlayback, EachFrameHoldsWhatTheLastLineUpToItSays) {
    ScriptInputDevices devices(Parse("5 Right\n"
                                     "10 Right Space\n"
                                     "12 -\n"
                                     "20 Button1 StickX=-700 StickY=450\n"));
    JoypadManager joypad(devices);
    // Frames before the first line, even negative ones, hold nothing. Frames 9, 11 and 19 show a
    // line lasting until the next one, and 5000 shows the last line lasting on. Space is read as
    // the jump button and Button1 as the hold button.
    const struct {
        int frame;
        bool right;
        bool jump;
        bool pickUp;
        int stickX;
    } cases[] = {
        {-3, false, false, false, 0},   {0, false, false, false, 0},      {4, false, false, false, 0},
        {5, true, false, false, 0},     {9, true, false, false, 0},       {10, true, true, false, 0},
        {11, true, true, false, 0},     {12, false, false, false, 0},     {19, false, false, false, 0},
        {20, false, false, true, -700}, {5000, false, false, true, -700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        // The frame has to be set before Update, which reads the devices as they stand at that
        // moment.
        devices.SetFrame(c.frame);
        joypad.Update();
        EXPECT_EQ(joypad.IsKeyDown(Key::Right), c.right);
        EXPECT_EQ(joypad.IsButtonDown(JoypadManager::kJumpButton), c.jump);
        EXPECT_EQ(joypad.IsButtonDown(JoypadManager::kHoldButton), c.pickUp);
        EXPECT_EQ(joypad.StickX(), c.stickX);
    }
    // Still the state of frame 5000, the last case of the loop.
    EXPECT_EQ(joypad.StickY(), 450);
}

TEST(ScriptPlayback, JumpHeldOverSeveralFramesTriggersOnce) {
    ScriptInputDevices devices(Parse("2 Space\n6 -\n8 Space\n"));
    JoypadManager joypad(devices);
    std::vector<int> jumps;
    for (int frame = 0; frame < 10; ++frame) {
        devices.SetFrame(frame);
        joypad.Update();
        if (joypad.Trigger(JoypadManager::kJumpButton)) {
            jumps.push_back(frame);
        }
    }
    // Space is held in frames 2 to 5 but triggers only at 2. The release at 6 is what lets the
    // press at 8 trigger again.
    EXPECT_EQ(jumps, (std::vector<int>{2, 8}));
}

TEST(ScriptPlayback, ControllerIsPresentOnlyInScriptsThatUseIt) {
    JoyState joy;
    ScriptInputDevices keysOnly(Parse("0 Left\n5 Space\n"));
    // Without a button or stick anywhere in the script no controller is reported, although keys
    // are held.
    EXPECT_FALSE(keysOnly.ReadController(joy));

    ScriptInputDevices withPad(Parse("0 Left\n50 Button3\n60 -\n"));
    withPad.SetFrame(0);
    // A button left down from before: the read must clear it, not just add the buttons the script
    // holds.
    joy.rgbButtons[7] = kDownBit;
    EXPECT_TRUE(withPad.ReadController(joy)) << "from the first frame on, not only where it is used";
    EXPECT_EQ(joy.rgbButtons[7], 0);
    EXPECT_EQ(joy.rgbButtons[3], 0);
    withPad.SetFrame(50);
    EXPECT_TRUE(withPad.ReadController(joy));
    EXPECT_EQ(joy.rgbButtons[3], kDownBit);
}

TEST(ScriptPlayback, MouseNeverMoves) {
    ScriptInputDevices devices(Parse("0 Space\n"));
    Karst::Input::MouseState mouse;
    // Movement and a button are set beforehand, so the zeros below can come only from the read
    // itself.
    mouse.lX = 4;
    mouse.rgbButtons[0] = kDownBit;
    EXPECT_TRUE(devices.ReadMouse(mouse));
    EXPECT_EQ(mouse.lX, 0);
    EXPECT_EQ(mouse.rgbButtons[0], 0);
}

TEST(ScriptPlayback, KeysPressedAtAFrameAreThoseNotHeldInTheFrameBefore) {
    // KeysPressedAt takes its frame as an argument and needs no SetFrame, so the devices can be
    // const.
    const ScriptInputDevices devices(Parse("0 Left\n3 Left Escape\n5 Escape F11\n8 -\n9 F11\n"));
    // At frame 3 Left is still held, so only Escape is new; at 5 Escape is carried over and only
    // F11 is new. F11 counts again at 9 because frame 8 let it go, and at 100 it is merely still
    // held.
    const struct {
        int frame;
        std::vector<int> pressed;
    } cases[] = {
        {-1, {}},        {0, {Key::Left}}, {1, {}},         {3, {Key::Escape}}, {4, {}},
        {5, {Key::F11}}, {8, {}},          {9, {Key::F11}}, {100, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(devices.KeysPressedAt(c.frame), c.pressed) << c.frame;
    }
}

// ---- Recording ----

KeyStateArray Keys(std::initializer_list<int> held) {
    // Starts with all keys up; the braces are needed, since only the listed keys are written.
    KeyStateArray keys{};
    for (const int keyCode : held) {
        keys[static_cast<std::size_t>(keyCode)] = kDownBit;
    }
    return keys;
}

TEST_F(ScriptFiles, RecorderWritesALineOnlyWhenWhatIsHeldChanges) {
    const fs::path path = folder / "run.script";
    {
        // The block ends the recorder's life before the file is read.
        InputRecorder recorder(path);
        ASSERT_TRUE(recorder.IsGood());
        const JoyState idle;
        recorder.Record(0, Keys({}), idle);
        // Same input as frame 0, so no line is written; frame 0 itself gets "0 -" even though
        // nothing is held.
        recorder.Record(1, Keys({}), idle);
        recorder.Record(2, Keys({Key::Space, Key::Right}), idle);
        // The same two keys listed the other way round are no change.
        recorder.Record(3, Keys({Key::Right, Key::Space}), idle);
        JoyState pad;
        pad.rgbButtons[1] = kDownBit;
        pad.lX = -650;
        recorder.Record(4, Keys({Key::LeftShift}), pad);
        recorder.Record(5, Keys({}), idle);
        // An end without a quit adds no line, so the file stops at frame 5.
        recorder.Finish(6, false);
    }
    EXPECT_EQ(Read(path), "# Quillowby input script\n"
                          "0 -\n"
                          "2 Space Right\n"
                          "4 Left_Shift Button1 StickX=-650\n"
                          "5 -\n");
}

TEST_F(ScriptFiles, RunEndedByAQuitRequestReplaysTheQuitWhereItHappened) {
    const fs::path path = folder / "quit.script";
    {
        InputRecorder recorder(path);
        // Escape seen in a frame is the quit on its way, not game input: only the end records it.
        recorder.Record(0, Keys({Key::Left}), JoyState{});
        recorder.Record(1, Keys({Key::Left, Key::Escape}), JoyState{});
        recorder.Finish(2, true);
    }
    // Frame 1 leaves no line: without its Escape it holds Left just as frame 0 does.
    EXPECT_EQ(Read(path), "# Quillowby input script\n0 Left\n2 Escape\n");
    std::string error;
    const std::optional<InputScript> script = ParseInputScript(path, error);
    ASSERT_TRUE(script.has_value()) << error;
    EXPECT_EQ(script->KeysPressedAt(2), std::vector<int>{Key::Escape});
    EXPECT_TRUE(script->KeysPressedAt(1).empty());
}

TEST_F(ScriptFiles, RecordingReplaysEveryFrameAsItWasPlayed) {
    // Escape is left out of the pool, so the only Escape in the replay is the one written for the
    // quit.
    const int keyPool[] = {Key::Left,      Key::Right, Key::Up,      Key::Down, Key::Space,  Key::B,
                           Key::LeftShift, Key::Minus, Key::Keypad1, Key::F3,   Key::Digit1, Key::Slash};
    // All values lie within -1000 to 1000, so the recorder does not limit any of them and the
    // replay can match exactly.
    const std::int32_t stickPool[] = {0, 0, -1000, 1000, -401, 399, 7, 0};
    std::vector<KeyStateArray> keys;
    std::vector<JoyState> pads;
    // A fixed pseudo-random walk: inputs change on some frames and stay on others.
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        // The unsigned product wraps, which is well defined, so the walk is the same on every run.
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after a few steps, so the upper half is used for
        // the choices.
        return seed >> 16;
    };
    KeyStateArray heldKeys{};
    JoyState pad;
    const int frameCount = 120;
    for (int frame = 0; frame < frameCount; ++frame) {
        if (next() % 3 == 0) {
            const int key = keyPool[next() % std::size(keyPool)];
            // Exclusive or flips the key: a held one is released and a free one pressed. The state
            // carries over between frames, as real input does.
            heldKeys[static_cast<std::size_t>(key)] ^= kDownBit;
        }
        if (next() % 4 == 0) {
            pad.rgbButtons[next() % 32] ^= kDownBit;
        }
        if (next() % 5 == 0) {
            pad.lX = stickPool[next() % std::size(stickPool)];
            pad.lY = stickPool[next() % std::size(stickPool)];
        }
        // A copy for each frame, kept as what the replay is measured against.
        keys.push_back(heldKeys);
        pads.push_back(pad);
    }

    const fs::path path = folder / "walk.script";
    {
        InputRecorder recorder(path);
        for (int frame = 0; frame < frameCount; ++frame) {
            recorder.Record(frame, keys[static_cast<std::size_t>(frame)],
                            pads[static_cast<std::size_t>(frame)]);
        }
        // The quit falls on frame 120, one past the last recorded frame 119, so it does not
        // replace any recorded input.
        recorder.Finish(frameCount, true);
    }

    std::string error;
    std::optional<InputScript> script = ParseInputScript(path, error);
    ASSERT_TRUE(script.has_value()) << error;
    ScriptInputDevices replay(std::move(*script));
    for (int frame = 0; frame < frameCount; ++frame) {
        SCOPED_TRACE(frame);
        const auto index = static_cast<std::size_t>(frame);
        replay.SetFrame(frame);
        KeyStateArray replayedKeys;
        replay.ReadKeyboard(replayedKeys);
        ASSERT_EQ(replayedKeys, keys[index]);
        JoyState replayedPad;
        // Holds from frame 0 on, even before the walk first touches the pad, because a script that
        // uses the controller anywhere has it throughout.
        ASSERT_TRUE(replay.ReadController(replayedPad));
        ASSERT_EQ(replayedPad.lX, pads[index].lX);
        ASSERT_EQ(replayedPad.lY, pads[index].lY);
        // The walk flips only the first 32 buttons, the ones a script can name.
        for (std::size_t button = 0; button < 32; ++button) {
            ASSERT_EQ(replayedPad.rgbButtons[button], pads[index].rgbButtons[button]) << button;
        }
        // Other fresh key presses are fine here; only a lone Escape would read as the quit come
        // too early.
        ASSERT_TRUE(replay.KeysPressedAt(frame) != std::vector<int>{Key::Escape});
    }
    EXPECT_EQ(replay.KeysPressedAt(frameCount), std::vector<int>{Key::Escape});
}

TEST_F(ScriptFiles, RecordedLinesAreOnDiskBeforeTheRunEnds) {
    const fs::path path = folder / "crash.script";
    InputRecorder recorder(path);
    recorder.Record(0, Keys({Key::Right}), JoyState{});
    recorder.Record(9, Keys({Key::Right, Key::Space}), JoyState{});
    // The recorder is still alive and Finish has not been called, so each line must reach the file
    // within Record itself.
    EXPECT_EQ(Read(path), "# Quillowby input script\n0 Right\n9 Space Right\n");
}

TEST_F(ScriptFiles, StickBeyondTheScriptRangeIsRecordedAtItsLimit) {
    const fs::path path = folder / "stick.script";
    {
        InputRecorder recorder(path);
        JoyState pad;
        // Beyond the limits on both axes, -1001 by just one. Written unchanged, these values would
        // make a script that the parser refuses as outside the range.
        pad.lX = 5000;
        pad.lY = -1001;
        recorder.Record(0, Keys({}), pad);
        recorder.Finish(1, false);
    }
    EXPECT_EQ(Read(path), "# Quillowby input script\n0 StickX=1000 StickY=-1000\n");
}

TEST_F(ScriptFiles, FramesRecordedOutOfOrderAreIgnored) {
    const fs::path path = folder / "order.script";
    {
        InputRecorder recorder(path);
        recorder.Record(4, Keys({Key::B}), JoyState{});
        // Neither a repeat of frame 4 nor the earlier frame 2 may add a line, since the parser
        // accepts only rising frames.
        recorder.Record(4, Keys({Key::Space}), JoyState{});
        recorder.Record(2, Keys({Key::Up}), JoyState{});
        // The quit is given for frame 3, before the last line at 4, so it is written at 5, the
        // next frame that keeps the order.
        recorder.Finish(3, true);
    }
    std::string error;
    EXPECT_TRUE(ParseInputScript(path, error).has_value()) << error;
    EXPECT_EQ(Read(path), "# Quillowby input script\n4 B\n5 Escape\n");
}

TEST_F(ScriptFiles, RecorderThatCannotCreateItsFileRecordsNothingAndCarriesOn) {
    InputRecorder recorder(folder / "no_such_folder" / "run.script");
    EXPECT_FALSE(recorder.IsGood());
    // Both calls must do nothing, without a crash, when the file could not be opened.
    recorder.Record(0, Keys({Key::Space}), JoyState{});
    recorder.Finish(1, true);
    // The recorder must not create the absent folder to make room for its file.
    EXPECT_FALSE(fs::exists(folder / "no_such_folder"));
}

} // namespace
