// The steady clock is CLOCK_MONOTONIC here, so the deadline is a moment on
// that clock and the kernel wakes the thread for it with its timer slack
// (50 microseconds for an ordinary thread).
#include "platform/sleep_until.h"

#include <cerrno>
#include <ctime>

void SleepUntil(int64_t deadline)
{
    constexpr int64_t NanosecondsPerSecond = 1'000'000'000;
    if (deadline <= 0)
        return;
    timespec moment{};
    moment.tv_sec = static_cast<time_t>(deadline / NanosecondsPerSecond);
    moment.tv_nsec = static_cast<long>(deadline % NanosecondsPerSecond);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &moment, nullptr) == EINTR) {
    }
}
