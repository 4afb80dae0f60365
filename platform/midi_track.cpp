#include "platform/midi_track.h"

#include <filesystem>
#include <fstream>

bool ReadMidiTrack(const std::string& path, std::string& bytes)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    bytes.clear();
    char block[1 << 16];
    while (file.read(block, sizeof block) || file.gcount() > 0)
        bytes.append(block, static_cast<size_t>(file.gcount()));
    if (file.bad())
        return false;
    return bytes.compare(0, 4, "MThd") == 0 || bytes.compare(0, 4, "RIFF") == 0;
}
