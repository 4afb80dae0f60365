#pragma once

#include <array>
#include <bitset>
#include <compare>
#include <map>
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

// The notes a preset is played with, by key and velocity (0 to 127 each):
// all a synthesiser goes by when it picks a preset's zones for a note.
class NotesPlayed {
public:
    static constexpr int Range = 128;

    static NotesPlayed All();
    void Add(int key, int velocity);
    void Add(const NotesPlayed& other);
    bool Has(int key, int velocity) const;
    bool Empty() const;
    // The notes inside the ranges, both ends included.
    NotesPlayed Within(int lowKey, int highKey, int lowVelocity, int highVelocity) const;
    friend bool operator==(const NotesPlayed&, const NotesPlayed&) = default;

private:
    std::array<std::bitset<Range>, Range> velocities_; // by key
};

// Each preset to keep, with the notes it is played with.
using PresetsToKeep = std::map<SoundfontPreset, NotesPlayed>;

// A General MIDI soundfont holds every instrument there is; the game's
// music plays a handful of them, over a part of their keys. Holding only
// those keeps megabytes of samples and zones out of memory.
//
// The soundfont comes from outside the game: every read is checked, and an
// SF2 file the subset does not understand in every part it touches gives
// nothing at all (std::nullopt), so that the caller uses the whole file.

// The presets `sf2` holds, in the file's order.
std::optional<std::vector<SoundfontPreset>> SoundfontPresets(std::string_view sf2);

// The bytes of an SF2 file holding only the presets of `sf2` numbered in
// `keep` (all of them, where a number is there twice), with the zones
// their notes reach, the instruments those zones use with the zones the
// notes reach there, and the samples those play, with the partner of each
// stereo sample. A zone is left out only where its own key or velocity
// range (as a synthesiser reads it: the key range first, the velocity
// range first or after it) holds none of the notes; global zones stay.
// Their order, names, generators and modulators are those of `sf2`; only
// the indices between them and the sample positions are new. The INFO
// list is copied as it is. Where the notes reach no sample there is no
// subset either: a synthesiser loads no soundfont without samples.
std::optional<std::string> SoundfontSubset(std::string_view sf2, const PresetsToKeep& keep);
