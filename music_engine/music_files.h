#pragma once

#include <optional>
#include <string>
#include <vector>

// The music's files as the player reads them from disk.

// Reads a track for the music player. A track opens only when the whole
// file can be read and is a standard MIDI file (or one wrapped in a RIFF
// container); anything else leaves the music silent, as a missing file does.
bool ReadMidiTrack(const std::string& path, std::string& bytes);

// The soundfont at `soundfont` cut down to the presets the tracks at
// `trackPaths` play (music/track_presets.h). A track that cannot be read is
// left out, as the player could not play it either; with none left, or a
// soundfont that cannot be read, std::nullopt.
std::optional<std::string> SoundfontForTrackFiles(const std::string& soundfont,
                                                  const std::vector<std::string>& trackPaths);
