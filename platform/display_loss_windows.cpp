// Windows' desktop does not go away under a running program as an X
// server's connection can: there is nothing to watch.
#include "platform/display_loss.h"

void EndGameWhenDisplayIsLost(SDL_Window*) {}

void SetWorkBeforeDisplayLossExit(void (*)()) {}
