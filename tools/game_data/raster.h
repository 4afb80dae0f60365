#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A plain 24-bit picture in memory, top row first: what every drawing of the
// game data ends up as before it is written to a BMP file.
struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

class Raster {
public:
    Raster() = default;
    Raster(int width, int height, Rgb fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgb& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Rgb& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    // Copies `source` with its top-left corner at (x, y); parts outside are cut.
    void Paste(const Raster& source, int x, int y);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgb> pixels_;
};

// The display works in RGB565 and treats every pixel that converts to 0 as
// the transparent colour key, so a keyed picture must not hold a colour that
// is meant to be seen but is too dark to survive the conversion.
bool ConvertsToColourKey(Rgb pixel);

// Makes a keyed picture safe for the display: near-black pixels that would
// vanish become either exact black (when they are only a faint trace of an
// antialiased edge) or the darkest colour that still shows.
void PrepareForColourKey(Raster& picture);
