// In a page the browser paces the frames (platform/frame_loop.h), and a wait
// would only hold the page: the game never sleeps there.
#include "platform/sleep_until.h"

void SleepUntil(int64_t) {}
