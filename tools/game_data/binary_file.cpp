/*
 * Appends integers in either byte order, and plain text, to a growing byte vector, and stores such
 * a vector on disk. The 32-bit writers call the 16-bit ones twice, so 0x11223344 becomes 44 33 22
 * 11 or 11 22 33 44.
 */
#include "tools/game_data/binary_file.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

void PutLittle16(Bytes& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void PutLittle32(Bytes& out, uint32_t value)
{
    PutLittle16(out, value & 0xFFFF);
    PutLittle16(out, value >> 16);
}

void PutBig16(Bytes& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    out.push_back(static_cast<uint8_t>(value & 0xFF));
}

void PutBig32(Bytes& out, uint32_t value)
{
    PutBig16(out, value >> 16);
    PutBig16(out, value & 0xFFFF);
}

void PutText(Bytes& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
}

void WriteBytesToFile(const std::string& path, const Bytes& bytes)
{
    const std::filesystem::path target(path);
    // A bare file name has an empty parent, which is no folder to create.
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path());
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check below also catches a failure in the last write.
    file.close();
    if (!file)
        throw std::runtime_error("cannot write " + path);
}
