#include "platform/file_reading.h"

#include "platform/utf8_windows.h"

std::FILE* OpenToRead(const std::string& path)
{
    // "N": not inherited by the programs the game starts.
    return _wfopen(WidePath(path).c_str(), L"rbN");
}
