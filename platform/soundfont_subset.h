#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A preset of a General MIDI soundfont: its MIDI bank and program. The
// percussion kits are in bank 128.
struct SoundfontPreset {
    int Bank = 0;
    int Program = 0;
    friend auto operator<=>(const SoundfontPreset&, const SoundfontPreset&) = default;
};

// A General MIDI soundfont holds every instrument there is; the game's
// music plays a handful of them. Holding only those keeps megabytes of
// samples and zones out of memory.
//
// The soundfont comes from outside the game: every read is checked, and an
// SF2 file the subset does not understand in every part it touches gives
// nothing at all (std::nullopt), so that the caller uses the whole file.

// The presets `sf2` holds, in the file's order.
std::optional<std::vector<SoundfontPreset>> SoundfontPresets(std::string_view sf2);

// The bytes of an SF2 file holding only the presets of `sf2` numbered in
// `keep` (all of them, where a number is there twice), the instruments
// those presets use and the samples those instruments play, with the
// partner of each stereo sample. Their order, names, generators and
// modulators are those of `sf2`; only the indices between them and the
// sample positions are new. The INFO list is copied as it is.
std::optional<std::string> SoundfontSubset(std::string_view sf2, const std::vector<SoundfontPreset>& keep);
