/*
 * Opens the synth library through one shared KeptLibrary, whose function table BindSynth fills
 * name by name.
 */
#include "platform/synth_library.h"

#include "platform/loaded_library.h"

namespace {

bool BindSynth(const LoadedLibrary& library, SynthFunctions& f)
{
    // The macro adds one && term per function, so binding stops at the first that fails.
    return true
#define CORVANEL_BIND_SYNTH(name) &&library.Bind(f.name, #name, CORVANEL_LINKED(name))
        CORVANEL_SYNTH_FUNCTIONS(CORVANEL_BIND_SYNTH);
#undef CORVANEL_BIND_SYNTH
}

// Kept open for the program's whole run once opened.
KeptLibrary<SynthFunctions>& TheSynthLibrary()
{
    static auto* synth = new KeptLibrary<SynthFunctions>(CORVANEL_SYNTH_LIBRARY, BindSynth);
    return *synth;
}

} // namespace

const SynthFunctions* SynthLibrary()
{
    return TheSynthLibrary().Open();
}
