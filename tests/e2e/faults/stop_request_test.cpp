#include "engine/data/csv_writer.hpp"
#include "tests/support/game_process.hpp"

#include <gtest/gtest.h>
#include <regex>
#include <string>

// Ctrl+C in a terminal and SIGTERM (a desktop logging out, a harness that is done) end the game
// through its normal shutdown whenever they come: while a stage's resources load, while the
// loading screen loads the play lists, or in play. The game then exits with status 0 and leaves
// a whole position log. Only a hang is caught by the runner's timeout; nothing here is timed.

namespace {

// A log as the game writes it: names, types and one row of five numbers.
const std::regex kWholePositionLog(
    R"(PosX,PosY,PosZ,DepthLevel,LogSpawn\nfloat,float,float,float,float\n(-?[0-9.e+]+,){4}-?[0-9.e+]+\n)");
// A place no stage end writes (its start flag is off, so the player starts at the stage's start):
// the log is rewritten only when a stage ran and ended.
constexpr const char* kEarlierLog =
    "PosX,PosY,PosZ,DepthLevel,LogSpawn\nfloat,float,float,float,float\n1,2,0,0,0\n";

struct StopCase {
    const char* moment;
    const char* start;
    const char* signal;
    // Shell test that holds once the game has reached the moment; $trace and $errors name its files.
    const char* reached;
    // Whether a stage was running, so that its end logs the player's place.
    bool stageRan;
};

void PrintTo(const StopCase& stop, std::ostream* out) {
    *out << stop.signal << " " << stop.moment;
}

class StopRequest : public testing::TestWithParam<StopCase> {};

TEST_P(StopRequest, EndsTheGameThroughItsShutdownWithAWholePositionLog) {
    const TempFolder scratch;
    const std::string log = (MirrorDataRoot(scratch.path) / kPlayerPosLogPath).string();
    WriteFile(log, kEarlierLog);
    const std::string trace = scratch.File("trace.jsonl");
    // The sanitizer build starts slowly: the moment is waited for, however long it takes.
    const std::string signalAtTheMoment = std::string("& game=$!; trace='") + trace + "'; errors='" +
                                          scratch.File("stderr.txt") + "'; for try in $(seq 3000); do " +
                                          GetParam().reached + " && break; sleep 0.02; done; kill -" +
                                          GetParam().signal + " $game; wait $game";

    const GameRun run = RunGameThen("--start " + std::string(GetParam().start) +
                                        " --headless --uncapped --mute --trace '" + trace + "'",
                                    signalAtTheMoment, scratch);

    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const std::string logAfter = ReadWholeFile(log);
    EXPECT_TRUE(std::regex_match(logAfter, kWholePositionLog)) << logAfter;
    if (GetParam().stageRan) {
        EXPECT_NE(logAfter, kEarlierLog) << "the stage's end logged the player's place";
    } else {
        // The load stopped early and no stage was built on half of its resources.
        EXPECT_EQ(logAfter, kEarlierLog);
        EXPECT_EQ(run.errors.find("Unable to open"), std::string::npos) << run.errors;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, StopRequest,
    testing::Values(
        // The sound line comes just before the first scene loads; a stage takes seconds to load.
        StopCase{"while the first stage loads", "play", "TERM", "grep -q 'runs silent' \"$errors\"", false},
        StopCase{"while the boss stage loads", "stage3", "INT", "grep -q 'runs silent' \"$errors\"", false},
        // The loading screen loads the play lists in its thirtieth frame.
        StopCase{"while the loading screen loads", "load", "TERM",
                 "[ -f \"$trace\" ] && [ \"$(wc -l < \"$trace\")\" -ge 30 ]", false},
        StopCase{"in play", "play", "INT", "[ -f \"$trace\" ] && [ \"$(wc -l < \"$trace\")\" -ge 60 ]", true},
        StopCase{"in play", "play", "TERM", "[ -f \"$trace\" ] && [ \"$(wc -l < \"$trace\")\" -ge 60 ]",
                 true}));

} // namespace
