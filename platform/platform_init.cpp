#include "platform/platform_init.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include "platform/application.h"
#include "platform/player_folder.h"
#include "platform/safe_file.h"

void ShutdownPlatform()
{
    CloseSystemFont();
    if (TTF_WasInit())
        TTF_Quit();
    Mix_Quit();
    SDL_Quit();
}

void ResetPlatformState()
{
    Application = TApplication{};
    ForgetPlayerFiles();
    SaveStepHook = nullptr;
    CloseSystemFont();
}
