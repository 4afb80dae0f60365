/*
 * Reads music files whole into memory; the check that opens a track also picks the tracks a
 * soundfont is cut down to.
 */
#include "music_engine/music_files.h"

#include "files/file_reading.h"
#include "music/midi_file.h"
#include "music/track_presets.h"

bool ReadMidiTrack(const std::string& path, std::string& bytes)
{
    // On false, `bytes` may still hold a file that was read but is no MIDI.
    return ReadWholeFile(path, bytes).Ok() && IsMidiFile(bytes);
}

std::optional<std::string> SoundfontForTrackFiles(const std::string& soundfont,
                                                  const std::vector<std::string>& trackPaths)
{
    std::vector<std::string> tracks;
    for (const std::string& path : trackPaths) {
        std::string bytes;
        if (ReadMidiTrack(path, bytes))
            tracks.push_back(std::move(bytes));
    }
    // Tested before the soundfont is read, which can be large.
    if (tracks.empty())
        return std::nullopt;
    // An SF2 file's own sizes are 32-bit numbers.
    std::string bytes;
    if (!ReadWholeFile(soundfont, bytes, 0xFFFFFFFFu).Ok() || bytes.empty())
        return std::nullopt;
    return SoundfontForTracks(bytes, tracks);
}
