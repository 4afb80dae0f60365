/*
 * Maps each optional library to its loader file name and its wording for the player, and wraps
 * SDL's object loading in a handle. LibraryTable opens the file, then binds its functions through
 * Find. If either step fails, it closes the file and passes the reason left in `why` to
 * SayLibraryMissing.
 */
#include "platform/optional_library.h"

#include <cstdio>

#include <SDL.h>

#include "base/game_name.h"

namespace {

// What each library is to the player, and what the game goes without when
// it is missing. Where the build opens the libraries by name, the file the
// system's loader knows each by (its soname) comes from the build.
struct LibraryRole {
    const char* Name;
    const char* File;
    // Ends the sentence "the game plays on without ...", so it is a noun phrase with no full stop,
    // such as "sound and music".
    const char* Without;
};

#ifdef CORVANEL_OPEN_LIBRARIES_WHEN_USED
#define CORVANEL_LIBRARY_FILE(file) file
#else
// The argument is dropped unexpanded, so a linked build need not define the file name macros.
#define CORVANEL_LIBRARY_FILE(file) ""
#endif

LibraryRole RoleOf(OptionalLibrary library)
{
    switch (library) {
    case OptionalLibrary::Sdl2Mixer:
        return {"SDL2_mixer", CORVANEL_LIBRARY_FILE(CORVANEL_MIXER_LIBRARY), "sound and music"};
    case OptionalLibrary::Sdl2Image:
        return {"SDL2_image", CORVANEL_LIBRARY_FILE(CORVANEL_IMAGE_LIBRARY), "screenshots and the window's icons"};
    case OptionalLibrary::Sdl2Ttf:
        return {"SDL2_ttf", CORVANEL_LIBRARY_FILE(CORVANEL_FONT_LIBRARY),
                "the system text (the other games' notes, the prompt for a record's name)"};
    case OptionalLibrary::FluidSynth:
        return {"FluidSynth", CORVANEL_LIBRARY_FILE(CORVANEL_SYNTH_LIBRARY),
                "live synthesis (a track without its rendition is silent)"};
    case OptionalLibrary::Xlib:
        return {"Xlib", CORVANEL_LIBRARY_FILE(CORVANEL_XLIB_LIBRARY),
                "the window's icons in every size, the check for a window manager and the message of a lost display"};
    }
    return {"?", "", "?"};
}

} // namespace

bool LibraryFile::Open([[maybe_unused]] OptionalLibrary library, [[maybe_unused]] std::string& why)
{
#ifdef CORVANEL_OPEN_LIBRARIES_WHEN_USED
    return Open(RoleOf(library).File, why);
#else
    return true;
#endif
}

bool LibraryFile::Open(const char* fileName, std::string& why)
{
    handle_ = SDL_LoadObject(fileName);
    // The error text is copied at once, because a later SDL failure would overwrite it.
    if (handle_ == nullptr)
        why = SDL_GetError();
    return handle_ != nullptr;
}

void* LibraryFile::Find(const char* name) const
{
    return handle_ != nullptr ? SDL_LoadFunction(handle_, name) : nullptr;
}

void LibraryFile::Close()
{
    // The handle is null here when Open itself failed, since LibraryTable calls Close after a
    // failed open as well as a failed binding.
    if (handle_ != nullptr)
        SDL_UnloadObject(handle_);
    handle_ = nullptr;
}

void SayLibraryMissing(OptionalLibrary library, const std::string& why)
{
    const LibraryRole role = RoleOf(library);
    SayOnStandardError(std::string(role.Name) + " cannot be used (" + why + "); the game plays on without " +
                       role.Without + ".");
}
