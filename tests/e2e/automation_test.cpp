/*
 * Runs the game as a separate process and judges it from outside, by its exit code, its error text
 * and the trace and recording files it leaves. Each test owns a temporary folder, passes paths
 * inside it on the command line and reads the files back once the process has ended. The replay
 * test depends on order, because its second run takes the file the first one recorded as its
 * input. Further cases cover refused scripts and options, and a termination signal sent while the
 * game runs.
 */
#include "tests/support/game_process.hpp"

#include <gtest/gtest.h>
#include <regex>

namespace {

/// The trace line without its timing, which differs from run to run.
TEST(Automation, AHeadlessRunTracesEveryFrameWithTheStartingGameState) {
    TempFolder scratch;
    const GameRun run =
        RunGame("--headless --uncapped --frames 300 --trace '" + scratch.File("t.jsonl") + "'", scratch);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto lines = ReadLines(scratch.File("t.jsonl"));
    ASSERT_EQ(lines.size(), 300u);
    for (std::size_t frame = 0; frame < lines.size(); ++frame) {
        const std::string& line = lines[frame];
        // Frames count from zero, one line each. The comma after the number keeps frame 1 from
        // matching a line for frame 10.
        ASSERT_TRUE(line.starts_with("{\"frame\":" + std::to_string(frame) + ",")) << line;
        EXPECT_NE(line.find("\"patientLife\":18000,"), std::string::npos) << line;
        EXPECT_NE(line.find("\"respawnRank\":7,"), std::string::npos) << line;
        EXPECT_NE(line.find("\"stageNumber\":1,"), std::string::npos) << line;
        EXPECT_NE(line.find("\"respawnPosition\":[0,0,0]"), std::string::npos) << line;
        EXPECT_NE(line.find("\"savedWords\":0,"), std::string::npos) << line;
        // The closing brace is part of the text searched for, so this flag must be the last in its
        // object.
        const auto drawFlag = line.find("\"drawStageObjects\":true}");
        ASSERT_NE(drawFlag, std::string::npos) << line;
        // find gives the earliest "true" in the line. It must be the one right behind this key, so
        // a flag set before it would move the position and fail the check.
        EXPECT_EQ(line.find("true"), drawFlag + std::string("\"drawStageObjects\":").size())
            << "no flag but drawStageObjects is set: " << line;
        EXPECT_NE(line.find("\"player\":null,\"counts\":null,\"ms\":"), std::string::npos)
            << "no stage runs: " << line;
        EXPECT_TRUE(std::regex_search(
            line, std::regex(R"("ms":[0-9.e-]+,"updateMs":[0-9.e-]+,"word":null(,"rssKb":[0-9]+)?\}$)")))
            << line;
    }
}

TEST(Automation, AnInputScriptWithABadLineIsRefusedWithItsLineNumberAndTheGameDoesNotStart) {
    TempFolder scratch;
    WriteFile(scratch.File("bad.txt"), "# walk right\n0 Right\n30 Jump\n");
    const GameRun run = RunGame("--headless --uncapped --frames 60 --input '" + scratch.File("bad.txt") +
                                    "' --trace '" + scratch.File("t.jsonl") + "'",
                                scratch);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.errors.find("bad.txt:3:"), std::string::npos) << run.errors;
    EXPECT_TRUE(ReadLines(scratch.File("t.jsonl")).empty()) << "not a single frame ran";
}

TEST(Automation, ARecordedRunReplaysToTheSameTrace) {
    TempFolder scratch;
    // The script mixes keys held together, a button and a stick value. No --frames is given, so
    // the Escape at frame 20 is what ends the run.
    WriteFile(scratch.File("play.txt"), "0 Right\n5 Right Space\n9 -\n12 Button1 StickX=-700\n20 Escape\n");
    const GameRun first =
        RunGame("--headless --uncapped --input '" + scratch.File("play.txt") + "' --record '" +
                    scratch.File("recorded.txt") + "' --trace '" + scratch.File("first.jsonl") + "'",
                scratch);
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    // The replay reads the recording and not the script, again without --frames. It can only end
    // if the recording holds the Escape as well.
    const GameRun replay = RunGame("--headless --uncapped --input '" + scratch.File("recorded.txt") +
                                       "' --trace '" + scratch.File("replay.jsonl") + "'",
                                   scratch);
    ASSERT_EQ(replay.exitCode, 0) << replay.errors;

    const auto firstTrace = ReadLines(scratch.File("first.jsonl"));
    const auto replayTrace = ReadLines(scratch.File("replay.jsonl"));
    ASSERT_EQ(firstTrace.size(), 20u) << "Escape at frame 20 ends the run before that frame";
    // The lengths must agree before the loop uses one index for both traces.
    ASSERT_EQ(replayTrace.size(), firstTrace.size());
    for (std::size_t i = 0; i < firstTrace.size(); ++i) {
        EXPECT_EQ(WithoutMeasurements(replayTrace[i]), WithoutMeasurements(firstTrace[i]));
    }
    const auto recorded = ReadLines(scratch.File("recorded.txt"));
    ASSERT_FALSE(recorded.empty());
    // Frame 20 has no trace line, but its input must still be recorded, or a replay would run on.
    EXPECT_EQ(recorded.back(), "20 Escape");
}

// The error fragment is looked for anywhere in the error output. An empty one matches every
// output, so for such a case the exit code alone decides.
struct CommandLineCase {
    std::string arguments;
    int exitCode;
    std::string errorFragment;
};

// GoogleTest finds this function through the parameter's type, so it has to stay in the same
// namespace. Failures then show the command line instead of raw bytes.
void PrintTo(const CommandLineCase& commandLine, std::ostream* out) {
    *out << "quillowby " << commandLine.arguments;
}

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, BadOptionsAreRefusedBeforeAnythingStarts) {
    TempFolder scratch;
    const GameRun run = RunGame(GetParam().arguments, scratch);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_NE(run.errors.find(GetParam().errorFragment), std::string::npos) << run.errors;
}

// Exit code 2 stands for a command line that cannot be accepted, 1 for a well-formed one whose
// folder or script is missing. The seed 4294967296 is 2^32, one more than 32 unsigned bits hold,
// and 12abc shows that a number followed by other text is refused whole.
INSTANTIATE_TEST_SUITE_P(
    Automation, CommandLine,
    ::testing::Values(CommandLineCase{"--help", 0, ""}, CommandLineCase{"--version", 0, ""},
                      CommandLineCase{"--frobnicate", 2, "unknown option '--frobnicate'"},
                      CommandLineCase{"--frames", 2, "--frames needs a value"},
                      CommandLineCase{"--frames ten", 2, "whole number"},
                      CommandLineCase{"--start nowhere", 2, "unknown scene 'nowhere'"},
                      CommandLineCase{"--screenshot shot.png", 2, "FRAME:FILE"},
                      CommandLineCase{"--seed -3", 2, "--seed needs a whole number"},
                      CommandLineCase{"--seed 4294967296", 2, "--seed needs a whole number"},
                      CommandLineCase{"--seed 12abc", 2, "--seed needs a whole number"},
                      CommandLineCase{"--lang fr", 2, "--lang needs ja or en, not 'fr'"},
                      CommandLineCase{"--lang", 2, "--lang needs a value"},
                      CommandLineCase{"--headless --frames 1 --data /nonexistent/quillowby", 1,
                                      "data folder"},
                      CommandLineCase{"--headless --frames 1 --input /nonexistent/script.txt", 1,
                                      "/nonexistent/script.txt"}));

} // namespace

namespace {

TEST(Automation, ACloseRequestShutsDownInOrderAndTheRecordingReplaysItsEnd) {
    // A termination request (Ctrl+C, or the desktop logging out) reaches the game as a request
    // to close its window. It comes once the game has run a few frames, however slowly the game
    // starts (a sanitizer build starts slowly).
    TempFolder scratch;
    const std::string trace = scratch.File("t.jsonl");
    // This is appended to the game's command line: it puts the game in the background, then looks
    // at the trace up to 300 times, a tenth of a second apart, until it has more than five lines.
    // The trace may not exist at first, so cat's error is dropped. The last wait hands the game's
    // own exit code to the shell.
    const std::string afterSomeFrames = "& game=$!; for try in $(seq 300); do [ \"$(cat '" + trace +
                                        "' 2>/dev/null | wc -l)\" -gt 5 ] && break; sleep 0.1; done; "
                                        "kill -TERM $game; wait $game";
    const GameRun run =
        RunGameThen("--headless --trace '" + trace + "' --record '" + scratch.File("recorded.txt") + "'",
                    afterSomeFrames, scratch);
    // A process that the signal simply killed would give the shell a code of 128 plus the signal
    // number, so zero shows that the game ended by itself.
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto traced = ReadLines(trace);
    ASSERT_GT(traced.size(), 5u);
    const auto recorded = ReadLines(scratch.File("recorded.txt"));
    ASSERT_FALSE(recorded.empty());
    // Frames count from zero, so eight traced lines are frames 0 to 7 and the recording must end
    // with "8 Escape". A replay then stops after the same number of frames.
    EXPECT_EQ(recorded.back(), std::to_string(traced.size()) + " Escape");
}

} // namespace
