// System text is blended over the screen by the game itself: the result must
// be SDL's ARGB8888-over-RGB565 blit to the bit, for every alpha, colour and
// pixel below, and clipped at the screen's edges as that blit clips.
#include <gtest/gtest.h>

#include <SDL.h>

#include <random>
#include <sstream>
#include <string>

#include "platform/text_image.h"

namespace {

struct Surfaces {
    SDL_Surface* Text = nullptr;
    SDL_Surface* Mine = nullptr;
    SDL_Surface* Sdl = nullptr;
    ~Surfaces()
    {
        SDL_FreeSurface(Text);
        SDL_FreeSurface(Mine);
        SDL_FreeSurface(Sdl);
    }
};

uint32_t* TextRow(SDL_Surface* surface, int y)
{
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
}

uint16_t* ScreenRow(SDL_Surface* surface, int y)
{
    return reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
}

// A text-sized picture in which every alpha occurs, with mostly clear and
// fully covered stretches as a rendered text has, over a noisy screen.
void Fill(Surfaces& s, unsigned seed)
{
    std::mt19937 random(seed);
    s.Text = SDL_CreateRGBSurfaceWithFormat(0, 256, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(s.Text, SDL_BLENDMODE_BLEND);
    for (int y = 0; y < s.Text->h; ++y)
        for (int x = 0; x < s.Text->w; ++x) {
            uint32_t alpha = (x + 17 * y) & 255;
            if (y % 4 == 1)
                alpha = 0;
            if (y % 4 == 2)
                alpha = 255;
            TextRow(s.Text, y)[x] = alpha << 24 | (random() & 0xFFFFFF);
        }
    s.Mine = SDL_CreateRGBSurfaceWithFormat(0, 300, 40, 16, SDL_PIXELFORMAT_RGB565);
    for (int y = 0; y < s.Mine->h; ++y)
        for (int x = 0; x < s.Mine->w; ++x)
            ScreenRow(s.Mine, y)[x] = static_cast<uint16_t>(random());
    s.Sdl = SDL_ConvertSurface(s.Mine, s.Mine->format, 0);
}

std::string Difference(SDL_Surface* mine, SDL_Surface* sdl)
{
    for (int y = 0; y < mine->h; ++y)
        for (int x = 0; x < mine->w; ++x)
            if (ScreenRow(mine, y)[x] != ScreenRow(sdl, y)[x]) {
                std::ostringstream where;
                where << "(" << x << ", " << y << ")";
                return where.str();
            }
    return "";
}

struct Place {
    const char* Name;
    int X;
    int Y;
};

const Place Places[] = {
    {"inside", 20, 10},
    {"over the left edge", -37, 3},
    {"over the top edge", 5, -6},
    {"over the right edge", 100, 12},
    {"over the bottom edge", 10, 30},
    {"wholly outside", 400, 10},
};

TEST(TextImageTest, DrawsWhatSdlsAlphaBlitDraws)
{
    for (const Place& place : Places) {
        SCOPED_TRACE(place.Name);
        Surfaces s;
        Fill(s, 11);
        TextImage image(s.Text);
        image.Draw(s.Mine, place.X, place.Y);
        SDL_Rect at{place.X, place.Y, 0, 0};
        SDL_BlitSurface(s.Text, nullptr, s.Sdl, &at);
        EXPECT_EQ(Difference(s.Mine, s.Sdl), "");
    }
}

TEST(TextImageTest, OnePixelBlendsAsSdlBlendsIt)
{
    // Every alpha over a spread of colours and pixels below, one at a time.
    SDL_Surface* one = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* below = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 16, SDL_PIXELFORMAT_RGB565);
    SDL_SetSurfaceBlendMode(one, SDL_BLENDMODE_BLEND);
    std::mt19937 random(3);
    int differ = 0;
    for (uint32_t alpha = 0; alpha < 256; ++alpha)
        for (int i = 0; i < 64; ++i) {
            const uint32_t argb = alpha << 24 | (random() & 0xFFFFFF);
            const auto under = static_cast<uint16_t>(random());
            *static_cast<uint32_t*>(one->pixels) = argb;
            *static_cast<uint16_t*>(below->pixels) = under;
            SDL_BlitSurface(one, nullptr, below, nullptr);
            differ += TextImage::Blend(argb, under) != *static_cast<uint16_t*>(below->pixels);
        }
    EXPECT_EQ(differ, 0);
    SDL_FreeSurface(one);
    SDL_FreeSurface(below);
}

} // namespace
