#include "engine/platform/stop_request.hpp"

#include <atomic>
#include <csignal>

namespace Karst::Platform {
namespace {

// Only a lock-free atomic may be touched from a signal handler.
static_assert(std::atomic<bool>::is_always_lock_free);
std::atomic<bool> stopRequested = false;

void NoteStopRequest(int) {
    stopRequested.store(true, std::memory_order_relaxed);
}

void HandleStopSignal(int signalNumber) {
    struct sigaction action = {};
    action.sa_handler = NoteStopRequest;
    sigemptyset(&action.sa_mask);
    // Interrupted reads and sleeps carry on; the request is read between frames and resources.
    // The handler stays for later signals: harnesses such as timeout(1) send theirs twice (to
    // the game and to its process group), and the second must not kill a game that is
    // already shutting down.
    action.sa_flags = SA_RESTART;
    sigaction(signalNumber, &action, nullptr);
}

} // namespace

void InstallStopRequestHandlers() {
    // SDL leaves a handler that is already installed in place, so these stay ours even once its
    // event subsystem starts.
    HandleStopSignal(SIGINT);
    HandleStopSignal(SIGTERM);
}

bool StopRequested() {
    return stopRequested.load(std::memory_order_relaxed);
}

} // namespace Karst::Platform
