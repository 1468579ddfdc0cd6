#pragma once

// A request from outside to end the game: Ctrl+C in a terminal, or SIGTERM from a desktop that
// logs out or a test harness that is done. The handlers only note the request; the frame loop
// and the loaders read it and the game ends through its normal shutdown, so the position log is
// written as after any other quit.
namespace Karst::Platform {

/// Makes SIGINT and SIGTERM note a stop request instead of killing the process; call once,
/// first thing in the program.
void InstallStopRequestHandlers();
/// Whether a stop was requested since the handlers were installed.
bool StopRequested();

} // namespace Karst::Platform
