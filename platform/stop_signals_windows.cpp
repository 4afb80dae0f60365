// A Windows console program gets Ctrl+C, Ctrl+Break, the closing of its
// console, a log-off and a shutdown as console control events, on a thread
// of their own; the game itself, a windowed program, gets the close of its
// window, a log-off and a shutdown as window messages, which SDL turns
// into its quit event. Each console event is only noted here, as a signal
// is on Linux, and becomes a close request in the next message pass.
#include "platform/stop_signals.h"

#include <windows.h>

#include <atomic>

namespace {

std::atomic<bool> stopRequested{false};

BOOL WINAPI NoteStopRequest(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        stopRequested = true;
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void CatchStopSignals()
{
    SetConsoleCtrlHandler(NoteStopRequest, TRUE);
}

bool TakeStopSignal()
{
    return stopRequested.exchange(false);
}

bool StopSignalPending()
{
    return stopRequested.load();
}
