// A page's canvas goes only with the page, and the game with it.
#include "platform/display_loss.h"

void EndGameWhenDisplayIsLost(SDL_Window*) {}

void SetWorkBeforeDisplayLossExit(void (*)()) {}
