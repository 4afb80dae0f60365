#include "platform/frame_pacer.h"

#include "platform/sleep_until.h"
#include "platform/steady_clock.h"

namespace {

constexpr int64_t NanosecondsPerSecond = 1'000'000'000;
constexpr int64_t FramesPerSecond = 60;

// Presents that come back sooner than this did not wait for a 60 Hz refresh
// (one refresh is 16.7 ms).
constexpr int64_t FastFrameNanoseconds = 14'000'000;

// The verdict on vsync is taken over a run of frames, so that one quick
// frame after a stall does not switch the pacing.
constexpr int FramesPerCheck = 30;
constexpr int FastFramesToSwitch = 20;

// Behind the clock by more than this many frames (a stall, a dragged
// window), the game starts a new beat instead of racing to catch up.
constexpr int64_t MaxFramesBehind = 3;

// When frame n of a beat is due. Counted from the beat's start rather than
// added up frame by frame, so that 1/60 s, which is no whole number of
// nanoseconds, never drifts.
int64_t FrameDue(int64_t beatStart, int64_t frame)
{
    return beatStart + frame * NanosecondsPerSecond / FramesPerSecond;
}

} // namespace

FramePacer::FramePacer(bool vsyncAt60) : FramePacer(vsyncAt60, SteadyNanoseconds, SleepUntil) {}

FramePacer::FramePacer(bool vsyncAt60, Clock clock, Sleep sleep)
    : clockPaced_(!vsyncAt60), clock_(clock), sleep_(sleep)
{
}

void FramePacer::WaitForFrameMoment(bool presenting)
{
    if (!clockPaced_) {
        if (presenting)
            return;
        // Nothing waits for the refresh in this frame: the clock does, and
        // the next present is not measured against the last.
        lastPresent_ = 0;
    }
    const int64_t now = clock_();
    // A new beat starts with this frame, shown at once.
    if (beatStart_ == 0 || now > FrameDue(beatStart_, nextFrame_ + MaxFramesBehind)) {
        beatStart_ = now;
        nextFrame_ = 0;
    }
    sleep_(FrameDue(beatStart_, nextFrame_));
    ++nextFrame_;
}

void FramePacer::AfterPresent()
{
    if (clockPaced_)
        return;
    const int64_t now = clock_();
    // A frame left unpresented after this one starts a beat of its own.
    beatStart_ = 0;
    if (lastPresent_ != 0) {
        ++checkedFrames_;
        if (now - lastPresent_ < FastFrameNanoseconds)
            ++fastFrames_;
    }
    lastPresent_ = now;
    if (checkedFrames_ < FramesPerCheck)
        return;
    clockPaced_ = fastFrames_ >= FastFramesToSwitch;
    checkedFrames_ = 0;
    fastFrames_ = 0;
}
