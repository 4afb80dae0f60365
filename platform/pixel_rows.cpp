#include "platform/pixel_rows.h"

#include <cstring>
#include <type_traits>

namespace {

// Eight pixels in one vector register; the compiler picks the instructions
// (SSE2 on x86-64).
using Eight = uint16_t __attribute__((vector_size(16)));
constexpr int EightWide = 8;

Eight Load(const uint16_t* pixels)
{
    Eight lanes;
    std::memcpy(&lanes, pixels, sizeof lanes);
    return lanes;
}

void Store(uint16_t* pixels, Eight lanes)
{
    std::memcpy(pixels, &lanes, sizeof lanes);
}

// Eight source pixels over eight destination pixels, the key left out.
Eight KeyedEight(Eight over, Eight below, Eight keys)
{
    const Eight keep = reinterpret_cast<Eight>(over == keys); // all ones where the source is the key
    return (below & keep) | (over & ~keep);
}

void KeyedRow(uint16_t* destination, const uint16_t* source, int width, uint16_t key)
{
    if (width < EightWide) {
        for (int x = 0; x < width; ++x)
            if (source[x] != key)
                destination[x] = source[x];
        return;
    }
    const Eight keys = Eight{} + key;
    // A row that is not a whole number of eights ends with the last eight
    // pixels, overlapping the eights before them. That eight is worked out
    // from the row as it was, before anything is stored, and stored last:
    // where it overlaps, it stores what was stored there already. (Reading
    // back pixels just stored would stall the processor on every row.)
    const int last = width - EightWide;
    const bool ragged = width % EightWide != 0;
    const Eight lastEight = ragged ? KeyedEight(Load(source + last), Load(destination + last), keys) : Eight{};
    for (int x = 0; x + EightWide <= width; x += EightWide)
        Store(destination + x, KeyedEight(Load(source + x), Load(destination + x), keys));
    if (ragged)
        Store(destination + last, lastEight);
}

template <typename Pixel>
Pixel* Advance(Pixel* row, int pitch)
{
    using Byte = std::conditional_t<std::is_const_v<Pixel>, const uint8_t, uint8_t>;
    return reinterpret_cast<Pixel*>(reinterpret_cast<Byte*>(row) + pitch);
}

} // namespace

void CopyRows(uint16_t* destination, int destinationPitch, const uint16_t* source, int sourcePitch, int width,
              int height)
{
    const size_t rowBytes = static_cast<size_t>(width) * sizeof(uint16_t);
    for (int y = 0; y < height; ++y) {
        std::memcpy(destination, source, rowBytes);
        destination = Advance(destination, destinationPitch);
        source = Advance(source, sourcePitch);
    }
}

void CopyKeyedRows(uint16_t* destination, int destinationPitch, const uint16_t* source, int sourcePitch, int width,
                   int height, uint16_t key)
{
    for (int y = 0; y < height; ++y) {
        KeyedRow(destination, source, width, key);
        destination = Advance(destination, destinationPitch);
        source = Advance(source, sourcePitch);
    }
}

void DoubleRows(uint16_t* destination, int destinationPitch, const uint16_t* source, int sourcePitch, int width,
                int height)
{
    const size_t rowBytes = static_cast<size_t>(width) * 2 * sizeof(uint16_t);
    for (int y = 0; y < height; ++y) {
        int x = 0;
        for (; x + EightWide <= width; x += EightWide) {
            const Eight pixels = Load(source + x);
            Store(destination + 2 * x, __builtin_shufflevector(pixels, pixels, 0, 0, 1, 1, 2, 2, 3, 3));
            Store(destination + 2 * x + EightWide, __builtin_shufflevector(pixels, pixels, 4, 4, 5, 5, 6, 6, 7, 7));
        }
        for (; x < width; ++x)
            destination[2 * x] = destination[2 * x + 1] = source[x];
        // The second row of the blocks is the first one again.
        uint16_t* below = Advance(destination, destinationPitch);
        std::memcpy(below, destination, rowBytes);
        destination = Advance(below, destinationPitch);
        source = Advance(source, sourcePitch);
    }
}
