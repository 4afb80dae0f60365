/*
 * Runs the passes in a plain blocking loop.
 */
#include "platform/frame_loop.h"

void RunFrameLoop(std::function<bool()> running, std::function<void()> pass, std::function<void()> ended)
{
    // Asked before each pass, so there may be none.
    while (running())
        pass();
    ended();
}
