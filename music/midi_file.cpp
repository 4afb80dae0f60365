/*
 * Judges by the first four bytes; shorter or empty input never matches.
 */
#include "music/midi_file.h"

bool IsMidiFile(std::string_view bytes)
{
    return bytes.substr(0, 4) == "MThd" || bytes.substr(0, 4) == "RIFF";
}
