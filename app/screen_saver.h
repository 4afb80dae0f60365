#pragma once

// The screensaver is held off while a game is played (the play screen, or a
// transition between its levels, and not paused), and runs as the desktop
// wants on the menus, in a pause and while the window is away.
void HoldScreenSaverInPlay();
