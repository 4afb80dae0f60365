#pragma once

#include <cstdint>

// The two ways the back buffer puts RGB565 pixels down, row by row: opaque,
// and keyed (a source pixel equal to the key is left out and the pixel
// below stays). They give exactly what SDL's own blits between two RGB565
// surfaces give, eight pixels at a time. Pitches are in bytes.
void CopyRows(uint16_t* destination, int destinationPitch, const uint16_t* source, int sourcePitch, int width,
              int height);
void CopyKeyedRows(uint16_t* destination, int destinationPitch, const uint16_t* source, int sourcePitch, int width,
                   int height, uint16_t key);

// Each source pixel as a 2 x 2 block: `width` x `height` source pixels fill
// twice as many columns and rows. The same pixels as SDL's nearest-neighbour
// stretch blit to exactly twice the size.
void DoubleRows(uint16_t* destination, int destinationPitch, const uint16_t* source, int sourcePitch, int width,
                int height);
