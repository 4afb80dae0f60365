#pragma once

#include <string>
#include <vector>

#include "music_engine/synth_library.h"

// Loads the soundfont at `soundfont` into the synthesiser, on the loader
// thread: cut down to the presets the tracks at `tracks` play
// (music/track_presets.h) and handed to FluidSynth's own SF2 loader from
// memory, so that the megabytes of instruments no track plays are never
// held; the whole file when the tracks or the soundfont cannot be followed.
// False when nothing could be loaded, and the music stays silent.
bool LoadSoundfont(const SynthFunctions& fluid, fluid_settings_t* settings, fluid_synth_t* synth,
                   const std::string& soundfont, const std::vector<std::string>& tracks);
