#pragma once

#include <cstdint>

// The back buffer's RGB565 pixels widened to 32-bit 0xFFRRGGBB pixels, each
// channel exactly as SDL's own blitter widens it (red and blue 0-31 to
// 0-255 rounded down, green 0-63 to 0-254). With SDL's software renderer the
// frame is widened here, eight pixels a step, and the renderer then only
// copies it to the window: SDL's generic conversion of every frame cost more
// than all of the game's own drawing. Pitches are in bytes.
void ExpandRgb565Rows(uint32_t* destination, int destinationPitch, const uint16_t* source, int sourcePitch, int width,
                      int height);

// Whether ExpandRgb565Rows gives, for every RGB565 value, what SDL's own
// conversion to the 32-bit pixel format `sdlFormat` gives (RGB888 or
// ARGB8888; any other format: false). Checked once when the window opens,
// so that a different SDL can never change what the player sees.
bool ExpansionMatchesSdl(uint32_t sdlFormat);
