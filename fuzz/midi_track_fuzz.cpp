// Feeds arbitrary bytes to the music's readers as a track a player put in
// the music's folder: the check that takes it for a MIDI file, and the scan
// of the presets it plays, which cuts the soundfont down. Whatever the
// bytes hold, nothing is read outside them, a file that is no MIDI file is
// not followed, and the scan gives the same answer every time.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "music/midi_file.h"
#include "music/track_presets.h"

namespace {

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "MIDI track fuzz: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string track(reinterpret_cast<const char*>(data), size);
    const bool midi = IsMidiFile(track);
    Require(midi == (track.rfind("MThd", 0) == 0 || track.rfind("RIFF", 0) == 0), "the header check misreads the header");
    const std::optional<PresetsToKeep> asked = PresetsAskedFor({track});
    Require(!asked || track.rfind("MThd", 0) == 0, "the scan follows a file that is no standard MIDI file");
    Require(asked == PresetsAskedFor({track}), "the scan answers differently the second time");
    return 0;
}
