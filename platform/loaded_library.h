#pragma once

// A library the game opens while it runs, when it first needs it, rather
// than with the program: a start-up then waits only for what the first
// picture needs, and a run that never saves a screenshot or draws a line of
// system text never holds the libraries that would.
//
// Where the libraries are linked with the program as usual (the Windows
// build, whose libraries come in its own folder), opening one only binds
// its functions: CORVANEL_LINKED names the linked function there, and is
// null where the library is opened by name.
#ifdef CORVANEL_OPEN_LIBRARIES_WHEN_USED
#define CORVANEL_LINKED(function) nullptr
#else
#define CORVANEL_LINKED(function) (&function)
#endif

#include <atomic>
#include <mutex>
#include <type_traits>

class LoadedLibrary {
public:
    // `fileName`: the name the system's loader knows the library by (its
    // soname on Linux).
    explicit LoadedLibrary(const char* fileName) : fileName_(fileName) {}
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    // Opens the library; true when it is open (always, where it is linked).
    bool Open();
    // Closes it again; its functions must no longer be called.
    void Close();

    // Points `function` at the library's function `name` (or at the linked
    // one); false when the library has no such function.
    template <typename Function>
    bool Bind(Function& function, const char* name, std::type_identity_t<Function> linked) const
    {
        function = linked != nullptr ? linked : reinterpret_cast<Function>(Find(name));
        return function != nullptr;
    }

private:
    void* Find(const char* name) const;

    const char* fileName_;
    void* handle_ = nullptr;
};

// A library opened the first time it is asked for, from whichever thread
// asks first, and kept open for the program's whole run; `bind` points the
// table of its functions at it.
template <typename Functions>
class KeptLibrary {
public:
    using Binder = bool (*)(const LoadedLibrary& library, Functions& functions);

    KeptLibrary(const char* fileName, Binder bind) : library_(fileName), bind_(bind) {}

    // Its functions, opening it on the first call; null when it cannot be
    // opened.
    const Functions* Open()
    {
        std::call_once(opened_, [this] { bound_.store(library_.Open() && bind_(library_, functions_)); });
        return IfOpen();
    }
    // The same once it is open; null before, and never opens it.
    const Functions* IfOpen() const { return bound_.load() ? &functions_ : nullptr; }
    // The whole table, opened or not (null functions where not).
    const Functions& Table() const { return functions_; }

private:
    LoadedLibrary library_;
    Binder bind_;
    Functions functions_;
    std::once_flag opened_;
    std::atomic<bool> bound_{false};
};
