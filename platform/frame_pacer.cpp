#include "platform/frame_pacer.h"

#include <SDL.h>

namespace {

// Presents that come back sooner than this did not wait for a 60 Hz refresh
// (one refresh is 16.7 ms).
constexpr double FastFrameSeconds = 0.014;

// The verdict on vsync is taken over a run of frames, so that one quick
// frame after a stall does not switch the pacing.
constexpr int FramesPerCheck = 30;
constexpr int FastFramesToSwitch = 20;

// Behind the clock by more than this many frames (a stall, a dragged
// window), the game starts a new beat instead of racing to catch up.
constexpr int MaxFramesBehind = 3;

// SDL_Delay oversleeps by up to a millisecond or two; the rest of the wait
// is spun so that frames stay evenly spaced.
constexpr double SpinSeconds = 0.002;

} // namespace

FramePacer::FramePacer(bool vsyncAt60) : clockPaced_(!vsyncAt60) {}

void FramePacer::AfterPresent()
{
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    uint64_t now = SDL_GetPerformanceCounter();

    if (!clockPaced_) {
        if (lastPresent_ != 0) {
            ++checkedFrames_;
            if (static_cast<double>(now - lastPresent_) < FastFrameSeconds * static_cast<double>(frequency))
                ++fastFrames_;
        }
        lastPresent_ = now;
        if (checkedFrames_ < FramesPerCheck)
            return;
        clockPaced_ = fastFrames_ >= FastFramesToSwitch;
        checkedFrames_ = 0;
        fastFrames_ = 0;
        if (!clockPaced_)
            return;
        nextDeadline_ = 0;
    }

    const uint64_t period = frequency / 60;
    if (nextDeadline_ == 0 || now > nextDeadline_ + MaxFramesBehind * period) {
        nextDeadline_ = now + period;
        return;
    }
    if (now < nextDeadline_) {
        const double remaining = static_cast<double>(nextDeadline_ - now) / static_cast<double>(frequency);
        if (remaining > SpinSeconds)
            SDL_Delay(static_cast<Uint32>((remaining - SpinSeconds) * 1000.0));
        while (SDL_GetPerformanceCounter() < nextDeadline_) {
        }
    }
    nextDeadline_ += period;
}
