#include "platform/file_reading.h"

std::FILE* OpenToRead(const std::string& path)
{
    // "e": closed on exec.
    return std::fopen(path.c_str(), "rbe");
}
