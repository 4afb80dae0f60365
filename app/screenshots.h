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
