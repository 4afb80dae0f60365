#include "platform/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace {

// All a signal handler may safely do is set a flag of this type.
volatile std::sig_atomic_t stopSignalArrived = 0;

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
    if (stopSignalArrived == 0)
        return false;
    stopSignalArrived = 0;
    return true;
}
