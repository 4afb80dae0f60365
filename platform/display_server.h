#pragma once

#include <string>

// The display servers the game can show its window on, as each system has
// them: on Linux an X display (DISPLAY) and a Wayland display
// (WAYLAND_DISPLAY, or the usual one in XDG_RUNTIME_DIR); on Windows the
// desktop, which is always there. Each answer is asked anew: the
// environment may change between two tries.

// Before SDL looks for one: empty when there may be a display to open, else
// why there is none, in words for the player.
std::string MissingDisplayServer();

// Lets SDL try only the display servers that may be there, so that a
// failed try at one that cannot be (Wayland without its socket) prints no
// complaint of its own on standard error. A video system the player asked
// for by name (SDL_VIDEODRIVER) is left as it is.
void ChooseVideoSystem();

// When SDL found none of the displays to open: which could not be opened,
// by name, in words for the player.
std::string UnopenedDisplays();
