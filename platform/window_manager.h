#pragma once

#include <vector>

struct SDL_Surface;
struct SDL_Window;

// Whether a window manager looks after the window's display. A bare X
// server (a kiosk, a virtual display for tests) has none: nobody there
// grants a full-screen request, so the game covers the display with a
// borderless window of its own instead.
bool RunsUnderWindowManager(SDL_Window* window);

// Gives the window its icon in every size given (32-bit ARGB pictures,
// smallest first), so that the desktop picks the one it shows instead of
// scaling one picture. On Windows the program's own icon, which holds every
// size, is the window's already, and is kept.
void SetWindowIcons(SDL_Window* window, const std::vector<SDL_Surface*>& icons);
