#pragma once

#include <cstdint>

// How long the calling thread has so far stood ready to run while the
// processors were busy with other programs, in nanoseconds (the kernel's
// schedstat); 0 where the system does not tell. Set against a span of the
// steady clock, it separates the game's own time from a busy machine's.
int64_t RunQueueNanoseconds();
