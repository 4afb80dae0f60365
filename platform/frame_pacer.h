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
    // Called once per frame, right after the present.
    void AfterPresent();

    bool ClockPaced() const { return clockPaced_; }

private:
    bool clockPaced_;
    // The clock's beat: frame n of it is due at beatStart_ + n / 60 s, and
    // the next present waited for is frame nextFrame_.
    int64_t beatStart_ = 0;
    int64_t nextFrame_ = 0;
    int64_t lastPresent_ = 0;
    int fastFrames_ = 0;
    int checkedFrames_ = 0;
};
