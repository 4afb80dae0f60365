/*
 * Takes the platform down from its dependents to SDL itself: the font goes before the font library
 * and SDL goes last. Resetting is separate, and puts globals back without quitting a library.
 */
#include "platform/platform_init.h"

#include <SDL.h>

#include "files/safe_file.h"
#include "platform/application.h"
#include "platform/font_library.h"
#include "platform/mixer_library.h"
#include "platform/player_folder.h"

void ShutdownPlatform()
{
    CloseSystemFont();
    if (const FontFunctions* ttf = FontLibraryIfOpen(); ttf != nullptr && ttf->TTF_WasInit())
        ttf->TTF_Quit();
    FinishOpeningMixer();
    if (const MixerFunctions* mixer = MixerLibraryIfOpen())
        mixer->Mix_Quit();
    SDL_Quit();
}

void ResetPlatformState()
{
    Application = TApplication{};
    ForgetPlayerFiles();
    SaveStepHook = nullptr;
    CloseSystemFont();
}
