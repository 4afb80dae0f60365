#pragma once

#include <string>

#include "core/input_device.h"

// What the game tells the window before its first frame: the keys that do
// the window's work and the player's file of pad mappings.

// Alt+Enter switches between full screen and a window, F12 keeps a picture
// of the screen, and Backspace types the character with which the name
// entry removes the last letter.
KeyRoles GameKeyRoles();

// The player's own mappings for pads SDL does not know: gamecontrollerdb.txt
// in the game's folder of the player's data ($XDG_DATA_HOME/corvanel).
std::string PlayerPadMappingsFile();
