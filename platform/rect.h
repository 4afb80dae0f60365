#pragma once

// A rectangle in screen or sheet pixels: left and top inclusive, right and
// bottom exclusive, as every blit of the game is written.
struct Rect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const Rect&) const = default;
};

// The whole display.
inline constexpr Rect ScreenRect{0, 0, 800, 600};
