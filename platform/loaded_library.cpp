/*
 * Keeps one SDL object handle where libraries are opened by name: a repeated Open reuses it, and
 * Close clears it so Open can load again.
 */
#include "platform/loaded_library.h"

#include <SDL.h>

bool LoadedLibrary::Open()
{
#ifdef CORVANEL_OPEN_LIBRARIES_WHEN_USED
    if (handle_ == nullptr)
        handle_ = SDL_LoadObject(fileName_);
    return handle_ != nullptr;
#else
    return true;
#endif
}

void LoadedLibrary::Close()
{
    if (handle_ != nullptr)
        SDL_UnloadObject(handle_);
    handle_ = nullptr;
}

void* LoadedLibrary::Find(const char* name) const
{
    return handle_ != nullptr ? SDL_LoadFunction(handle_, name) : nullptr;
}
