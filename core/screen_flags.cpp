/*
 * Holds the shared screen state; asking for a hand-over only queues it, switching no flag.
 */
#include "core/screen_flags.h"

ScreenFlagSet ScreenFlags;
FrameLoopState FrameLoop;

void AskForHandOver(HandOver handOver)
{
    FrameLoop.HandOversAsked.push_back(handOver);
}
