#pragma once

#include <string>

// Reads a track for the music player. A track opens only when the whole
// file can be read and is a standard MIDI file (or one wrapped in a RIFF
// container); anything else leaves the music silent, as a missing file does.
bool ReadMidiTrack(const std::string& path, std::string& bytes);
