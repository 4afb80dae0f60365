#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "music/soundfont_subset.h"

// Which presets of a General MIDI soundfont a piece of music plays, and
// with which notes, picked the way the music player's synthesiser
// (FluidSynth) picks them, so that the music sounds the same from a
// soundfont holding only those.

// The presets the standard MIDI files `tracks`, played one after another
// (and any of them from its start again) on one synthesiser, ask for while
// they sound notes, each with the notes it is asked to sound. A program change chooses a channel's preset from the
// bank selected before it (controller 0; controller 32 is not heeded),
// which an earlier track may have selected; channel 10 plays bank 128's
// percussion kits whatever the bank select says. A channel sounding notes
// before its first program change in a track plays what an earlier track
// left on it, or after a finished track's reset program 0 of its first
// bank. A channel whose program changes and notes come in more than one
// track of a file (their order then depends on the moment each reaches the
// synthesiser) asks for every bank it selects with every program it names.
//
// std::nullopt for a file the scan does not follow in full (a system
// exclusive message could change how presets are chosen, a channel made to
// play one note at a time sounds the zones of one note with the keys of
// the next; a damaged file could be played further than it can be read),
// so that nothing is left out.
std::optional<PresetsToKeep> PresetsAskedFor(const std::vector<std::string>& tracks);

// What the synthesiser plays, of the presets `available`, for each preset
// asked for, with its notes: the preset itself; where it is missing, a
// percussion bank's first kit (bank 128, program 0), or for an instrument
// the same program in bank 0, else bank 0's first program. A preset with
// no stand-in gives nothing.
PresetsToKeep PresetsPlayed(const PresetsToKeep& asked, const std::vector<SoundfontPreset>& available);

// The soundfont `sf2` cut down to the presets `tracks` (the bytes of
// standard MIDI files) play; std::nullopt when there are no tracks, or a
// track or the soundfont cannot be followed.
std::optional<std::string> SoundfontForTracks(std::string_view sf2, const std::vector<std::string>& tracks);
