#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rect.h"
#include "platform/sprite_sheet.h"

struct SDL_Surface;

// An RGB colour as the game names it, e.g. the red of the name-entry prompt.
struct Colour {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;
};

// RGB565 value of an 8-bit-per-channel colour, as the display converts it.
inline constexpr uint16_t ToRgb565(uint8_t r, uint8_t g, uint8_t b)
{
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// The 800 x 600 RGB565 surface every frame is drawn into before it is shown.
// All drawing operations clip to the screen rectangle.
class BackBuffer {
public:
    BackBuffer();
    ~BackBuffer();
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    void Fill(uint16_t colour);
    // Halves the brightness of every pixel in `area` (clipped to the screen).
    void Dim(Rect area);

    // Copies `source` of the sheet with its top-left at (x, y), unscaled. The
    // destination is clipped to the screen and the source shortened by the
    // same amounts.
    void Copy(const SpriteSheet& sheet, int x, int y, Rect source);

    // Copies `source` onto `destination`, scaling each axis. The destination
    // is clipped to the screen and the source shortened in proportion, in
    // integer arithmetic.
    void StretchCopy(const SpriteSheet& sheet, Rect source, Rect destination);

    // Parts of the sheet in a row of cells, as a line of text is drawn: part
    // i is stretched onto `firstCell` moved right by i cell widths, exactly
    // as StretchCopy would draw it there. A row wholly on the screen is
    // drawn from the sheet's kept prescaled picture of the whole row.
    void StretchCopyCells(const SpriteSheet& sheet, const Rect* sources, int count, Rect firstCell);

    // Whether stretch copies drawn whole take the quick ways (on by
    // default): the sheet's kept prescaled pictures, and the plain doubling of an
    // opaque picture. Off, every stretch copy goes through SDL's own stretch
    // blit. The pixels are the same either way, which the tests check.
    void UseQuickStretch(bool on) { quickStretch_ = on; }

    // Text in the system font (DejaVu Sans, built into the program) with a
    // transparent background; (x, y) is the top-left corner of the text.
    // The text is single-byte Latin-1.
    void SystemText(const std::string& text, int x, int y, Colour colour);

    // The same text in `outline` one pixel left, right, above and below,
    // then in `colour` at (x, y).
    void OutlinedSystemText(const std::string& text, int x, int y, Colour colour, Colour outline);

    // The pixels of `area` (clipped to the screen), row by row, and back
    // again: for what is drawn over a frame only while it is shown.
    std::vector<uint16_t> ReadArea(Rect area) const;
    void WriteArea(Rect area, const std::vector<uint16_t>& pixels);

    uint16_t Pixel(int x, int y) const;
    const uint16_t* Row(int y) const;
    uint64_t Hash() const;
    // Writes the frame as a PNG (through SDL2_image).
    bool SavePng(const std::string& path) const;

    SDL_Surface* Surface() const { return surface_; }

private:
    SDL_Surface* surface_ = nullptr;
    bool quickStretch_ = true;
};
