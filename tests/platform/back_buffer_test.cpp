// The back buffer as the replays and screenshots see it.
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/back_buffer.h"
#include "support/test_support.h"

namespace {

TEST(BackBufferTest, HashFollowsEveryPixel)
{
    BackBuffer a, b;
    a.Fill(0x0841);
    b.Fill(0x0841);
    EXPECT_EQ(a.Hash(), b.Hash());

    // One pixel in a corner, and the same value moved by one place.
    const uint16_t dot[] = {0xBEEF};
    SpriteSheet sheet;
    sheet.FromPixels(1, 1, dot);
    // (799, 599) is the last pixel of the 800 x 600 screen, so a hash that stopped short would
    // miss it.
    b.Copy(sheet, 799, 599, Rect{0, 0, 1, 1});
    EXPECT_NE(a.Hash(), b.Hash());
    // Both frames now hold the same values equally often, one place apart; a plain sum of the
    // pixels could not tell them apart.
    a.Copy(sheet, 798, 599, Rect{0, 0, 1, 1});
    EXPECT_NE(a.Hash(), b.Hash());
    // Refilling wipes the dot at 798; equal pictures must then hash alike, whatever was drawn
    // before.
    a.Fill(0x0841);
    a.Copy(sheet, 799, 599, Rect{0, 0, 1, 1});
    EXPECT_EQ(a.Hash(), b.Hash());
}

TEST(BackBufferTest, FillCoversTheWholeScreen)
{
    BackBuffer back;
    back.Fill(0xF81F);
    for (int y = 0; y < 600; ++y) {
        const uint16_t* row = back.Row(y);
        for (int x = 0; x < 800; ++x)
            ASSERT_EQ(row[x], 0xF81F) << "at " << x << "," << y;
    }
}

TEST(BackBufferTest, SavedPngHoldsTheFrame)
{
    BackBuffer back;
    // Full blue and full red expand from RGB565 to exactly 0 or 255 per channel, so the PNG can be
    // compared without tolerance.
    back.Fill(ToRgb565(0, 0, 255));
    const uint16_t red[] = {0xF800};
    SpriteSheet sheet;
    sheet.FromPixels(1, 1, red);
    back.Copy(sheet, 5, 7, Rect{0, 0, 1, 1});

    const std::string path = TempFolder() + "/frame.png";
    ASSERT_TRUE(back.SavePng(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGB24 fixes the byte order as red, green, blue, whatever format the loader chose.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb->w, 800);
    EXPECT_EQ(rgb->h, 600);
    auto at = [rgb](int x, int y) {
        const auto* p = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    EXPECT_EQ(at(5, 7), 0xFF0000);
    EXPECT_EQ(at(0, 0), 0x0000FF);
    SDL_FreeSurface(rgb);

    EXPECT_FALSE(back.SavePng(TempFolder() + "/no such folder/frame.png"));
}

} // namespace
