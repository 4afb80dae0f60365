// Feeds arbitrary bytes to the soundfont subset as an SF2 file. Whatever
// the file holds, the subset reads nothing outside it and gives a soundfont
// or none; a soundfont it gives reads back holding only presets asked for,
// and cut down the same way again it stays the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "music/soundfont_subset.h"

namespace {

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "soundfont subset fuzz: %s\n", what);
        std::abort();
    }
}

void CheckSubset(std::string_view sf2, const PresetsToKeep& keep)
{
    const auto subset = SoundfontSubset(sf2, keep);
    if (!subset)
        return;
    const auto kept = SoundfontPresets(*subset);
    Require(kept.has_value(), "the subset does not read its own soundfont");
    for (const SoundfontPreset& preset : *kept)
        Require(keep.count(preset) != 0, "a preset not asked for is kept");
    const auto again = SoundfontSubset(*subset, keep);
    Require(again.has_value() && *again == *subset, "cut down again, a subset changes");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view sf2(reinterpret_cast<const char*>(data), size);
    const auto presets = SoundfontPresets(sf2);
    if (!presets) {
        Require(!SoundfontSubset(sf2, {{SoundfontPreset{}, NotesPlayed::All()}}), "a subset of a file not read");
        return 0;
    }
    // Every preset whole; then every other one, with a few notes.
    PresetsToKeep all;
    PresetsToKeep some;
    for (size_t i = 0; i < presets->size(); ++i) {
        all[(*presets)[i]] = NotesPlayed::All();
        if (i % 2 == 0) {
            NotesPlayed& notes = some[(*presets)[i]];
            notes.Add(36, 100);
            notes.Add(60, static_cast<int>(i % 128));
            notes.Add(static_cast<int>((i * 37) % 128), 64);
        }
    }
    CheckSubset(sf2, all);
    CheckSubset(sf2, some);
    return 0;
}
