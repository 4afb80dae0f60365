#pragma once

// The libraries the game can do without, and the one way it reaches them.
//
// SDL is linked with the program: without it there is no window. Each of
// the others serves one part of the game, and the game plays on without it:
// SDL2_mixer the sound and the music, SDL2_image the screenshots and the
// window's icons, SDL2_ttf the system text, FluidSynth the tracks that have
// no rendition, and Xlib (on an X display, where SDL holds it already) the
// window's icons in every size, the check for a window manager and the
// message of a lost display. One of them missing is said once on standard
// error, with what the player goes without (optional_library.cpp keeps
// that list), and the game goes on.
//
// Each library is a table of the functions the game calls, listed once as
// an X-macro beside the table (platform/mixer_library.h and the like), and
// reached through LibraryTable: bound once, the first time the game needs
// the library (or ahead, on a thread of its own, where the start-up would
// otherwise wait for it), and kept for the whole run. A build chooses how a
// table is bound:
//
// - Opened by name (CORVANEL_OPEN_LIBRARIES_WHEN_USED, the Linux build): the
//   program links SDL alone and opens each library as the game first needs
//   it, so that it starts as fast as a program of SDL alone and the menu
//   holds no library it does not use. A library that is not there, or lacks
//   a function of the list, is missing.
// - Linked (the Windows build, whose libraries come in its folder, and the
//   browser's, which cannot open a library while it runs): the tables are
//   bound to the linked functions, and a library is never missing.

#include <atomic>
#include <mutex>
#include <string>

#include "base/side_thread.h"

enum class OptionalLibrary { Sdl2Mixer, Sdl2Image, Sdl2Ttf, FluidSynth, Xlib };

// A library's file as the system's loader opens it.
class LibraryFile {
public:
    // Opens the library, or says why not in `why` (the loader's own words).
    // Always opens in a linked build, where there is no file to open.
    bool Open(OptionalLibrary library, std::string& why);
    // Opens the library the system's loader knows as `fileName`.
    bool Open(const char* fileName, std::string& why);
    // Points `function` at the library's function `name`; false, with `why`
    // naming it, when the library has no such function.
    template <typename Function>
    bool Bind(Function& function, const char* name, std::string& why) const
    {
        function = reinterpret_cast<Function>(Find(name));
        if (function == nullptr)
            why = std::string("it has no ") + name;
        return function != nullptr;
    }
    // Gives the library back to the system, after a failed binding.
    void Close();

private:
    void* Find(const char* name) const;
    void* handle_ = nullptr;
};

// Says on standard error that `library` cannot be used, why, and what the
// game does without it.
void SayLibraryMissing(OptionalLibrary library, const std::string& why);

// A table member per function of a list: `Mix_PlayChannel` and the like,
// called as the library's own functions are (`mixer->Mix_PlayChannel(...)`).
#define CORVANEL_LIBRARY_MEMBER(function) decltype(&::function) function = nullptr;
#ifdef CORVANEL_OPEN_LIBRARIES_WHEN_USED
#define CORVANEL_LIBRARY_BINDING(function) &&file.Bind(function, #function, why)
#else
#define CORVANEL_LIBRARY_BINDING(function) &&(function = &::function, true)
#endif

// The table of a library's functions from its X-macro list: a member for
// each, and the binding of them all.
#define CORVANEL_LIBRARY_TABLE(Table, FUNCTIONS)                                                                       \
    struct Table {                                                                                                     \
        FUNCTIONS(CORVANEL_LIBRARY_MEMBER)                                                                             \
        bool Bind([[maybe_unused]] const LibraryFile& file, [[maybe_unused]] std::string& why)                         \
        {                                                                                                              \
            return true FUNCTIONS(CORVANEL_LIBRARY_BINDING);                                                           \
        }                                                                                                              \
    }

// One library's table, bound the first time it is asked for (from whichever
// thread asks first; another asking meanwhile waits for it) and kept for the
// program's whole run, so that whatever plays through it (the audio thread,
// a screenshot being written) never finds it gone.
template <typename Functions>
class LibraryTable {
public:
    explicit LibraryTable(OptionalLibrary library) : library_(library) {}
    LibraryTable(const LibraryTable&) = delete;
    LibraryTable& operator=(const LibraryTable&) = delete;

    // The table, opening the library on the first call; null when it is
    // missing, which the first call has said.
    const Functions* Open()
    {
        std::call_once(opened_, [this] {
            LibraryFile file;
            std::string why;
            if (file.Open(library_, why) && functions_.Bind(file, why)) {
                bound_.store(true, std::memory_order_release);
                return;
            }
            file.Close();
            functions_ = Functions{};
            SayLibraryMissing(library_, why);
        });
        return IfOpen();
    }
    // The table once the library is open; null before, and never opens it.
    const Functions* IfOpen() const { return bound_.load(std::memory_order_acquire) ? &functions_ : nullptr; }

    // Starts opening the library on a thread of its own, so that what it
    // loads is read while the program does something else; the first Open
    // waits for it.
    void OpenAhead()
    {
        const std::lock_guard hold(openerLock_);
        if (!opener_.Joinable())
            opener_.Start([this] { Open(); });
    }
    // Waits for an opening ahead still under way, before the program ends.
    void FinishOpeningAhead()
    {
        const std::lock_guard hold(openerLock_);
        opener_.Join();
    }

private:
    OptionalLibrary library_;
    Functions functions_;
    std::once_flag opened_;
    std::atomic<bool> bound_{false};
    std::mutex openerLock_;
    SideThread opener_;
};
