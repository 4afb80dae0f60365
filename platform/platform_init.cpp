#include "platform/platform_init.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

void ShutdownPlatform()
{
    CloseSystemFont();
    if (TTF_WasInit())
        TTF_Quit();
    Mix_Quit();
    SDL_Quit();
}
