// Windows shows a message box on the thread that asks for it and runs its
// messages there: a stop request, noted on a thread of the console, closes
// the box the way its own close button does.
#include "platform/error_box_watch.h"

#include <windows.h>

#include "platform/stop_signals.h"

namespace {

constexpr DWORD LookEveryMilliseconds = 20;

// The thread the box is shown on.
DWORD boxThread = 0;

BOOL CALLBACK CloseDialog(HWND window, LPARAM)
{
    char className[16] = {};
    // "#32770" is the class of every dialog box, the message box included.
    if (GetClassNameA(window, className, sizeof className) > 0 && lstrcmpA(className, "#32770") == 0)
        PostMessageA(window, WM_CLOSE, 0, 0);
    return TRUE;
}

} // namespace

ErrorBoxWatch::ErrorBoxWatch()
{
    boxThread = GetCurrentThreadId();
    watcher_ = std::thread([this] { Watch(); });
}

ErrorBoxWatch::~ErrorBoxWatch()
{
    boxGone_ = true;
    if (watcher_.joinable())
        watcher_.join();
}

void ErrorBoxWatch::Watch()
{
    while (!boxGone_) {
        if (StopSignalPending()) {
            EnumThreadWindows(boxThread, CloseDialog, 0);
            return;
        }
        Sleep(LookEveryMilliseconds);
    }
}
