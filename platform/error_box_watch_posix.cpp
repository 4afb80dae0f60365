// SDL shows an X11 message box from a child process of its own and waits
// for it (so that the box's locale cannot change the game's). That child
// is a copy of the game: it would ignore the stop signals the game notes,
// outlive a killed game, and keep the pipes of its standard output and
// error open. A fork handler ties every child made while a box is up to
// the game, and tells the watch which process to end.
#include "platform/error_box_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <mutex>

#include "platform/stop_signals.h"

namespace {

std::atomic<bool> boxUp{false};
pid_t gameProcess = 0;
// The child writes its process id into this pipe.
int boxProcessPipe[2] = {-1, -1};

static_assert(std::atomic<bool>::is_always_lock_free, "read in a child right after fork");

// Runs in the child right after fork: only calls a signal handler may make.
extern "C" void TieChildToGame()
{
    if (!boxUp.load())
        return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The game may have ended before the line above.
    if (getppid() != gameProcess)
        _exit(1);
    const int nothing = open("/dev/null", O_RDWR);
    if (nothing >= 0) {
        dup2(nothing, STDIN_FILENO);
        dup2(nothing, STDOUT_FILENO);
        dup2(nothing, STDERR_FILENO);
        if (nothing > STDERR_FILENO)
            close(nothing);
    }
    const pid_t self = getpid();
    if (write(boxProcessPipe[1], &self, sizeof self) != static_cast<ssize_t>(sizeof self))
        _exit(1);
    close(boxProcessPipe[0]);
    close(boxProcessPipe[1]);
}

// How often the watch looks for a stop signal: quick enough that nobody
// waits for the game to end.
constexpr int LookEveryMilliseconds = 20;

} // namespace

ErrorBoxWatch::ErrorBoxWatch()
{
    static std::once_flag handlerInstalled;
    std::call_once(handlerInstalled, [] { pthread_atfork(nullptr, nullptr, TieChildToGame); });
    gameProcess = getpid();
    if (pipe2(boxProcessPipe, O_CLOEXEC) != 0)
        return;
    boxUp = true;
    watcher_ = std::thread([this] { Watch(); });
}

ErrorBoxWatch::~ErrorBoxWatch()
{
    boxGone_ = true;
    if (watcher_.joinable())
        watcher_.join();
    boxUp = false;
    for (int& end : boxProcessPipe) {
        if (end >= 0)
            close(end);
        end = -1;
    }
}

void ErrorBoxWatch::Watch()
{
    pid_t box = 0;
    while (!boxGone_) {
        pollfd pipe{boxProcessPipe[0], POLLIN, 0};
        if (poll(&pipe, box == 0 ? 1 : 0, LookEveryMilliseconds) > 0 && (pipe.revents & POLLIN) != 0) {
            pid_t told = 0;
            if (read(boxProcessPipe[0], &told, sizeof told) == static_cast<ssize_t>(sizeof told))
                box = told;
        }
        // The signal stays noted: the game's next message pass takes it as
        // a close request. A child that already ended is simply not there.
        if (box != 0 && StopSignalPending()) {
            kill(box, SIGKILL);
            return;
        }
    }
}
