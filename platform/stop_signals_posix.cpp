#include "platform/stop_signals.h"

#include <atomic>
#include <csignal>
#include <initializer_list>

namespace {

// All a signal handler may safely do is set a flag: this one is lock-free,
// so that the watch of an error box may read it from its own thread.
std::atomic<int> stopSignalArrived{0};
static_assert(std::atomic<int>::is_always_lock_free, "set in a signal handler");

extern "C" void NoteStopSignal(int)
{
    stopSignalArrived = 1;
}

} // namespace

void CatchStopSignals()
{
    // Installed after SDL has started its events, so that these replace the
    // handlers SDL sets for SIGINT and SIGTERM (SDL has none for SIGHUP); a
    // sleep or a read cut short by one is taken up again.
    struct sigaction action{};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : {SIGTERM, SIGINT, SIGHUP})
        sigaction(number, &action, nullptr);
}

bool TakeStopSignal()
{
    return stopSignalArrived.exchange(0) != 0;
}

bool StopSignalPending()
{
    return stopSignalArrived.load() != 0;
}
