#pragma once

struct SDL_Window;

// A display that goes away under the game (the X server ends, its
// connection breaks) ends the game at once: one line on standard error, the
// work given to SetWorkBeforeDisplayLossExit finished, and exit status 1.
// Nothing of the display may be used once its connection is gone, so the
// game cannot leave through its quit path.
void EndGameWhenDisplayIsLost(SDL_Window* window);

// What must still be done before the game ends for a lost display (a score
// save in progress). It runs on the thread that found the loss.
void SetWorkBeforeDisplayLossExit(void (*work)());
