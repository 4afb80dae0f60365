#pragma once

#include <cstdint>

// Sleeps the calling thread until the steady clock (platform/steady_clock.h)
// reads `deadline` nanoseconds; returns at once if that moment has passed.
// The wait is one sleep to an absolute moment, not a spin on the clock: a
// frame that waits costs no processor time, and a signal that wakes the
// thread early does not shift the moment it wakes for.
void SleepUntil(int64_t deadline);
