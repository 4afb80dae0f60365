#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/game_data/binary_file.h"

// A RIFF WAVE file of 16-bit PCM, one channel.
Bytes EncodeWavMono16(const std::vector<int16_t>& samples, uint32_t sampleRate);
void WriteWavMono16(const std::string& path, const std::vector<int16_t>& samples, uint32_t sampleRate);
