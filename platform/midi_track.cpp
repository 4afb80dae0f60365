/*
 * Loads the whole file, then judges it by its first four bytes alone.
 */
#include "platform/midi_track.h"

#include "platform/file_reading.h"

bool ReadMidiTrack(const std::string& path, std::string& bytes)
{
    if (!ReadWholeFile(path, bytes).Ok())
        return false;
    return bytes.compare(0, 4, "MThd") == 0 || bytes.compare(0, 4, "RIFF") == 0;
}
