#pragma once

#include <chrono>
#include <cstdint>

// Nanoseconds on the system's steady clock (CLOCK_MONOTONIC on Linux), the
// clock that start-up is timed with; another process reading the same clock
// can set the game's moments beside its own.
inline int64_t SteadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
