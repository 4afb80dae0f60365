// The software renderer's frames are widened by the game: every RGB565 value
// must come out exactly as SDL's own conversion makes it, and the rows must
// land where the pitches say.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/pixel_expansion.h"

namespace {

TEST(PixelExpansionTest, EveryValueMatchesSdlsConversionToTheWindowFormats)
{
    // The check the display makes when it opens a window: on this SDL both
    // formats a software-rendered window comes in take the quick path.
    EXPECT_TRUE(ExpansionMatchesSdl(SDL_PIXELFORMAT_RGB888));
    EXPECT_TRUE(ExpansionMatchesSdl(SDL_PIXELFORMAT_ARGB8888));
}

TEST(PixelExpansionTest, OtherWindowFormatsKeepSdlsOwnConversion)
{
    for (const uint32_t format : {SDL_PIXELFORMAT_RGB565, SDL_PIXELFORMAT_BGR888, SDL_PIXELFORMAT_ABGR8888,
                                  SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_UNKNOWN})
        EXPECT_FALSE(ExpansionMatchesSdl(format)) << SDL_GetPixelFormatName(format);
}

TEST(PixelExpansionTest, CornersOfTheColourCubeAndPitchesWithPadding)
{
    // Two rows of three pixels, both sides with padding at the end of a row
    // that must stay as it was.
    constexpr int SourcePitch = 4 * 2;
    constexpr int DestinationPitch = 5 * 4;
    const std::vector<uint16_t> source = {0x0000, 0xFFFF, 0xF800, 0x7777,
                                          0x07E0, 0x001F, 0x0821, 0x7777};
    std::vector<uint32_t> destination(10, 0x12345678);
    ExpandRgb565Rows(destination.data(), DestinationPitch, source.data(), SourcePitch, 3, 2);
    const std::vector<uint32_t> expected = {0xFF000000, 0xFFFFFEFF, 0xFFFF0000, 0x12345678, 0x12345678,
                                            0xFF00FE00, 0xFF0000FF, 0xFF080408, 0x12345678, 0x12345678};
    EXPECT_EQ(destination, expected);
}

} // namespace
