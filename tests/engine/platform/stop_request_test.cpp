#include "engine/platform/message_pump.hpp"
#include "engine/platform/stop_request.hpp"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>

// A stop request cannot be taken back, so every case runs in a child process of its own.

namespace {

using Karst::Platform::MessagePump;
using Karst::Platform::MessageType;
using Karst::Platform::WindowMessage;

class StopSignal : public testing::TestWithParam<int> {};

TEST_P(StopSignal, IsNotedInsteadOfEndingTheProcess) {
    EXPECT_EXIT(
        {
            Karst::Platform::InstallStopRequestHandlers();
            const bool before = Karst::Platform::StopRequested();
            std::raise(GetParam());
            std::exit(!before && Karst::Platform::StopRequested() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_P(StopSignal, ARepeatedOneIsNotedToo) {
    // timeout(1) sends its signal to the game and again to the game's process group.
    EXPECT_EXIT(
        {
            Karst::Platform::InstallStopRequestHandlers();
            std::raise(GetParam());
            std::raise(GetParam());
            std::exit(Karst::Platform::StopRequested() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(CtrlCAndTerm, StopSignal, testing::Values(SIGINT, SIGTERM));

TEST(StopSignalInTheLoop, ReachesTheFrameLoopAsOneCloseRequest) {
    EXPECT_EXIT(
        {
            Karst::Platform::InstallStopRequestHandlers();
            MessagePump pump(false);
            std::raise(SIGTERM);
            WindowMessage message;
            const bool closed = pump.Peek(message) && message.type == MessageType::Close;
            // The frame loop answers the close by quitting; the request is not repeated meanwhile.
            bool repeated = false;
            while (pump.Peek(message)) {
                repeated = repeated || message.type == MessageType::Close;
            }
            // SDL, started after the handlers, leaves them in place: the flag is ours.
            std::exit(closed && !repeated && Karst::Platform::StopRequested() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
