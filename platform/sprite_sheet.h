#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/rect.h"

struct SDL_Surface;
class PrescaledPictures;
struct PrescaledPicture;

// A picture loaded for blitting: a BMP converted to the back buffer's RGB565
// format. A keyed sheet leaves out the pixels equal to its colour key (black,
// 0 in RGB565), so that they are transparent. A sheet that failed to load is
// empty, and every copy from it draws nothing.
class SpriteSheet {
public:
    SpriteSheet();
    ~SpriteSheet();
    SpriteSheet(const SpriteSheet&) = delete;
    SpriteSheet& operator=(const SpriteSheet&) = delete;
    SpriteSheet(SpriteSheet&& other) noexcept;
    SpriteSheet& operator=(SpriteSheet&& other) noexcept;

    // Loads a BMP (8 and 24 bits per pixel; other depths SDL can read too).
    // On failure the sheet keeps what it held before and false is returned.
    bool LoadPicture(const std::string& path);

    // Builds a sheet from RGB565 pixels (tests and the data generator).
    void FromPixels(int width, int height, const uint16_t* pixels);

    // Makes `key` the transparent colour and marks the sheet keyed.
    void SetColourKey(uint16_t key);

    void Clear();
    bool Empty() const { return surface_ == nullptr; }
    bool Keyed() const { return keyed_; }
    uint16_t Key() const { return key_; }
    int Width() const;
    int Height() const;
    uint16_t Pixel(int x, int y) const;

    SDL_Surface* Surface() const { return surface_; }

    // `count` parts of the sheet side by side, each scaled to a cell of
    // cellWidth x cellHeight exactly as a stretch copy draws it, keyed like
    // the sheet: made on first use and kept until the pixels change (see
    // prescaled_pictures.h). Each part must lie inside the sheet. Null for
    // an empty sheet.
    const PrescaledPicture* Prescaled(const Rect* sources, int count, int cellWidth, int cellHeight) const;

private:
    void Changed();

    SDL_Surface* surface_ = nullptr;
    bool keyed_ = false;
    uint16_t key_ = 0;
    mutable std::unique_ptr<PrescaledPictures> prescaled_;
};
