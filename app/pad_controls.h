#pragma once

#include "platform/gamepad.h"

// What a pad's button does when it goes down, on the screen shown: the key
// of the keyboard it stands for while it is held (KeyNone for none), or a
// step of the name entry, done here.
int PadButtonDown(PadButton button);
