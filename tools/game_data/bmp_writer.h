#pragma once

#include <string>

#include "tools/game_data/binary_file.h"
#include "tools/game_data/raster.h"

// A Windows BMP of 24 bits per pixel: BITMAPFILEHEADER, BITMAPINFOHEADER,
// bottom-up rows in blue-green-red order, each padded to four bytes.
Bytes EncodeBmp24(const Raster& picture);
void WriteBmp24(const std::string& path, const Raster& picture);
