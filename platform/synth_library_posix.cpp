#include "platform/synth_library.h"

#include <functional>
#include <mutex>

#include "platform/loaded_library.h"

namespace {

struct OpenSynthLibrary {
    std::once_flag Opened;
    LoadedLibrary Library{CORVANEL_SYNTH_LIBRARY};
    SynthFunctions Functions;
    bool Bound = false;
};

// Kept open for the program's whole run once opened.
OpenSynthLibrary& TheSynthLibrary()
{
    static OpenSynthLibrary* synth = new OpenSynthLibrary;
    return *synth;
}

void Open(OpenSynthLibrary& synth)
{
    LoadedLibrary& library = synth.Library;
    SynthFunctions& f = synth.Functions;
    synth.Bound = library.Open()
#define CORVANEL_BIND_SYNTH(name) &&library.Bind(f.name, #name, CORVANEL_LINKED(name))
        CORVANEL_SYNTH_FUNCTIONS(CORVANEL_BIND_SYNTH);
#undef CORVANEL_BIND_SYNTH
}

} // namespace

const SynthFunctions* SynthLibrary()
{
    OpenSynthLibrary& synth = TheSynthLibrary();
    std::call_once(synth.Opened, Open, std::ref(synth));
    return synth.Bound ? &synth.Functions : nullptr;
}
