#pragma once

#include <cstdint>

// Holds the frame loop to 60 frames a second. Where the present already
// waits for a 60 Hz display refresh the pacer stays out of the way; where it
// does not (another refresh rate, no vsync, a virtual display) it sleeps to a
// steady 60 Hz clock.
class FramePacer {
public:
    // `vsyncAt60` says whether the present is expected to wait for a 60 Hz
    // refresh; if frames come back faster than that, the pacer takes over.
    explicit FramePacer(bool vsyncAt60);
    // The same with the clock and the sleep given: a steady clock in
    // nanoseconds and a sleep until a moment on it (for tests).
    using Clock = int64_t (*)();
    using Sleep = void (*)(int64_t deadline);
    FramePacer(bool vsyncAt60, Clock clock, Sleep sleep);
    // Called once per frame when it is ready to be shown, right before its
    // present; `presenting` is false for a frame that is not presented (it
    // shows what is already on the screen). Sleeps until the frame's moment
    // on the clock, wherever no vsynced present will wait for the refresh, so
    // that the frames that reach the screen are evenly spaced, however long
    // each took to draw.
    void WaitForFrameMoment(bool presenting);
    // Called right after a present.
    void AfterPresent();

    bool ClockPaced() const { return clockPaced_; }

private:
    bool clockPaced_;
    Clock clock_;
    Sleep sleep_;
    // The clock's beat: frame n of it is due at beatStart_ + n / 60 s, and
    // the next frame waited for is frame nextFrame_.
    int64_t beatStart_ = 0;
    int64_t nextFrame_ = 0;
    int64_t lastPresent_ = 0;
    int fastFrames_ = 0;
    int checkedFrames_ = 0;
};
