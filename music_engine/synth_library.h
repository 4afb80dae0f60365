#pragma once

#include <fluidsynth.h>

#include "platform/optional_library.h"

// The functions of FluidSynth the game's synthesiser calls (Linux only: on
// Windows a track that has no rendition plays through the system's MIDI).
#define CORVANEL_SYNTH_FUNCTIONS(F)                                                                                    \
    F(new_fluid_settings) F(delete_fluid_settings) F(fluid_settings_setnum) F(fluid_settings_setint)                  \
    F(new_fluid_synth) F(delete_fluid_synth) F(fluid_synth_sfload) F(fluid_synth_system_reset)                        \
    F(fluid_synth_get_sfont) F(fluid_synth_all_notes_off) F(fluid_synth_all_sounds_off) F(fluid_synth_write_s16)      \
    F(new_fluid_defsfloader) F(fluid_sfloader_set_callbacks) F(fluid_synth_add_sfloader)                              \
    F(fluid_sfont_iteration_start) F(fluid_sfont_iteration_next) F(new_fluid_player) F(delete_fluid_player)           \
    F(fluid_player_add_mem) F(fluid_player_set_loop) F(fluid_player_play) F(fluid_player_stop)                        \
    F(fluid_player_get_status) F(fluid_player_get_current_tick)

CORVANEL_LIBRARY_TABLE(SynthFunctions, CORVANEL_SYNTH_FUNCTIONS);

// FluidSynth, opened the first time a track has to be synthesised live
// (music that plays from its renditions never needs it): null when it is
// missing, and such a track is then silent. Safe to call from any thread.
const SynthFunctions* SynthLibrary();
