/*
 * One FluidSynth table, made on the first call, is never deleted.
 */
#include "music_engine/synth_library.h"

const SynthFunctions* SynthLibrary()
{
    static auto* synth = new LibraryTable<SynthFunctions>(OptionalLibrary::FluidSynth);
    return synth->Open();
}
