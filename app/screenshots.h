#pragma once

#include <string>

#include "platform/back_buffer.h"

// F12: the frame on the screen kept as a PNG picture in the player's
// pictures folder, $XDG_PICTURES_DIR/Corvanel (~/Pictures/Corvanel), written
// on a thread of its own so that the game never waits for it.
void SaveScreenshot(const BackBuffer& frame);
// Waits until every picture asked for is written (before the program ends).
void WaitForScreenshots();
// The path of the last picture written; empty before the first.
std::string LastScreenshot();

// Once a picture is written, "SCREENSHOT SAVED" shows in the game's font in
// the top left corner for about a second, "SCREENSHOT NOT SAVED" when it
// could not be; in full screen nothing else would tell. The notice is drawn
// over the frame only while it is shown, so that the back buffer, and any
// picture taken of it, never holds it.
//
// The same corner says once, for a few seconds as the game starts, that
// the records will not be kept, where they cannot be: a browser page whose
// storage the browser refused.
struct ScreenshotNoticeState {
    int FramesLeft = 0;
    bool Failed = false;
    bool StorageAsked = false;
    bool RecordsNotKept = false;
};
extern ScreenshotNoticeState ScreenshotNotice;

// The end of every frame: shows the back buffer, with the notice over it
// while there is one.
void PresentFrame();
// No notice, and none owed for pictures written before (a new start).
void ResetScreenshotNotice();
