#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Little helpers for the binary formats of the game data (BMP, WAVE, MIDI).
using Bytes = std::vector<uint8_t>;

void PutLittle16(Bytes& out, uint32_t value);
void PutLittle32(Bytes& out, uint32_t value);
void PutBig16(Bytes& out, uint32_t value);
void PutBig32(Bytes& out, uint32_t value);
void PutText(Bytes& out, const std::string& text);

// Writes the bytes as a whole file, creating missing parent folders; throws
// std::runtime_error when the file cannot be written.
void WriteBytesToFile(const std::string& path, const Bytes& bytes);
