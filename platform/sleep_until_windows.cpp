// The steady clock is the C++ library's, which MinGW reads from the
// performance counter: the deadline is turned into a wait from now, slept
// on a high-resolution waitable timer (Windows 10 1803 and later), or, on
// an older Windows, with the system timer set to 1 ms for the game's run.
#include "platform/sleep_until.h"

#include <windows.h>
#include <timeapi.h>

#include "platform/steady_clock.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

// One timer for the thread that paces the frames, made on its first sleep.
class FrameTimer {
public:
    FrameTimer()
    {
        timer_ = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
        // Without the high-resolution timer an ordinary sleep wakes on the
        // system's timer tick, 15.6 ms unless a program asks for less.
        if (timer_ == nullptr)
            lowResolution_ = timeBeginPeriod(1) == TIMERR_NOERROR;
    }
    ~FrameTimer()
    {
        if (timer_ != nullptr)
            CloseHandle(timer_);
        if (lowResolution_)
            timeEndPeriod(1);
    }
    FrameTimer(const FrameTimer&) = delete;
    FrameTimer& operator=(const FrameTimer&) = delete;

    void Sleep(int64_t nanoseconds)
    {
        if (timer_ != nullptr) {
            // A negative due time is relative, in units of 100 ns.
            LARGE_INTEGER due;
            due.QuadPart = -((nanoseconds + 99) / 100);
            if (SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE)) {
                WaitForSingleObject(timer_, INFINITE);
                return;
            }
        }
        ::Sleep(static_cast<DWORD>((nanoseconds + 999'999) / 1'000'000));
    }

private:
    HANDLE timer_ = nullptr;
    bool lowResolution_ = false;
};

} // namespace

void SleepUntil(int64_t deadline)
{
    thread_local FrameTimer timer;
    // A timer may wake a little early on its own clock: sleep again for what
    // is left, so that the deadline is never missed from below.
    for (int64_t left = deadline - SteadyNanoseconds(); left > 0; left = deadline - SteadyNanoseconds())
        timer.Sleep(left);
}
