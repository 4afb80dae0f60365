#pragma once

struct SDL_Window;

// Whether a window manager looks after the window's display. A bare X
// server (a kiosk, a virtual display for tests) has none: nobody there
// grants a full-screen request, so the game covers the display with a
// borderless window of its own instead.
bool RunsUnderWindowManager(SDL_Window* window);
