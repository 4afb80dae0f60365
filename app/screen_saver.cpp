/*
 * Works out the hold afresh on each call, keeping no state; without a display it does nothing.
 */
#include "app/screen_saver.h"

#include "core/devices.h"
#include "core/screen_flags.h"
#include "game/pause.h"

void HoldScreenSaverInPlay()
{
    if (DisplayDev == nullptr)
        return;
    const bool playing = (ScreenFlags.PlayScreen || ScreenFlags.TransitionScreen) && !Pause.Paused;
    DisplayDev->HoldScreenSaver(playing && DisplayDev->Active());
}
