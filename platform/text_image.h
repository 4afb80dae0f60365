#pragma once

#include <cstdint>
#include <vector>

struct SDL_Surface;

// A line of antialiased system text (ARGB8888, as the font renders it)
// prepared for drawing over the RGB565 back buffer again and again. Most of
// a rendered text is fully transparent; those pixels are dropped here, the
// opaque ones are kept converted to RGB565, and only the edges are blended
// when drawn, by the same arithmetic as SDL's ARGB8888-over-RGB565 blit
// (alpha taken to 5 bits, 0 leaves the pixel below, 31 replaces it), so the
// screen shows exactly what that blit would draw.
class TextImage {
public:
    explicit TextImage(const SDL_Surface* rendered);

    // Draws with the top-left corner at (x, y), clipped to the target.
    void Draw(SDL_Surface* target, int x, int y) const;

    int Width() const { return width_; }
    int Height() const { return height_; }

    // One pixel of ARGB8888 over one of RGB565, as SDL blends them.
    static uint16_t Blend(uint32_t argb, uint16_t below);

private:
    // A stretch of one row whose pixels are all opaque, or all to be blended.
    struct Run {
        int Row = 0;
        int Left = 0;
        int Length = 0;
        bool Opaque = false;
        std::size_t First = 0; // index of its first pixel in opaque_ or edges_
    };
    // A pixel of an edge: its colour spread out for blending (see Blend),
    // and its alpha in five bits, 1 to 30.
    struct EdgePixel {
        uint32_t Spread = 0;
        uint32_t Alpha = 0;
    };

    int width_ = 0;
    int height_ = 0;
    std::vector<Run> runs_;
    std::vector<uint16_t> opaque_;
    std::vector<EdgePixel> edges_;
};
