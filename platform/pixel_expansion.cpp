#include "platform/pixel_expansion.h"

#include <SDL.h>

#include <vector>

namespace {

// One pixel, in 16-bit steps only, so that the optimiser can do eight at a
// time with the plain SSE2 every x86-64 processor has.
inline uint32_t Expand(uint16_t pixel)
{
    const uint16_t red5 = pixel >> 11;
    const uint16_t green6 = (pixel >> 5) & 63;
    const uint16_t blue5 = pixel & 31;
    // red * 255 / 31 and green * 4 + green / 24: SDL's tables, as sums.
    const uint16_t red = static_cast<uint16_t>(red5 * 1053) >> 7;
    const uint16_t green = static_cast<uint16_t>((green6 << 2) + (static_cast<uint16_t>(green6 * 43) >> 10));
    const uint16_t blue = static_cast<uint16_t>(blue5 * 1053) >> 7;
    const uint16_t low = static_cast<uint16_t>((green << 8) | blue);
    const uint16_t high = static_cast<uint16_t>(0xFF00 | red);
    return (static_cast<uint32_t>(high) << 16) | low;
}

void ExpandRow(uint32_t* __restrict destination, const uint16_t* __restrict source, int width)
{
    for (int x = 0; x < width; ++x)
        destination[x] = Expand(source[x]);
}

} // namespace

void ExpandRgb565Rows(uint32_t* destination, int destinationPitch, const uint16_t* source, int sourcePitch, int width,
                      int height)
{
    for (int y = 0; y < height; ++y) {
        ExpandRow(destination, source, width);
        destination = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(destination) + destinationPitch);
        source = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(source) + sourcePitch);
    }
}

bool ExpansionMatchesSdl(uint32_t sdlFormat)
{
    // RGB888 has no alpha: its top byte is padding, whatever SDL puts there.
    uint32_t compared = 0;
    if (sdlFormat == SDL_PIXELFORMAT_RGB888)
        compared = 0x00FFFFFF;
    else if (sdlFormat == SDL_PIXELFORMAT_ARGB8888)
        compared = 0xFFFFFFFF;
    else
        return false;

    constexpr int Side = 256;
    std::vector<uint16_t> every(Side * Side);
    for (int value = 0; value < Side * Side; ++value)
        every[static_cast<size_t>(value)] = static_cast<uint16_t>(value);
    std::vector<uint32_t> bySdl(every.size());
    std::vector<uint32_t> byUs(every.size());
    if (SDL_ConvertPixels(Side, Side, SDL_PIXELFORMAT_RGB565, every.data(), Side * 2, sdlFormat, bySdl.data(),
                          Side * 4) != 0)
        return false;
    ExpandRgb565Rows(byUs.data(), Side * 4, every.data(), Side * 2, Side, Side);
    for (size_t i = 0; i < every.size(); ++i) {
        if ((bySdl[i] & compared) != (byUs[i] & compared))
            return false;
    }
    return true;
}
