#include "platform/sprite_sheet.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include <SDL.h>

#include "files/file_reading.h"
#include "formats/bmp_reader.h"
#include "platform/prescaled_pictures.h"

SpriteSheet::SpriteSheet() = default;

SpriteSheet::~SpriteSheet()
{
    SDL_FreeSurface(surface_);
}

SpriteSheet::SpriteSheet(SpriteSheet&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      keyed_(std::exchange(other.keyed_, false)),
      key_(std::exchange(other.key_, 0))
{
    other.Changed();
}

SpriteSheet& SpriteSheet::operator=(SpriteSheet&& other) noexcept
{
    if (this != &other) {
        SDL_FreeSurface(surface_);
        surface_ = std::exchange(other.surface_, nullptr);
        keyed_ = std::exchange(other.keyed_, false);
        key_ = std::exchange(other.key_, 0);
        Changed();
        other.Changed();
    }
    return *this;
}

namespace {

// The rows of a new RGB565 surface, made once the picture's size is known.
class SurfaceRows : public Rgb565Rows {
public:
    ~SurfaceRows() override { SDL_FreeSurface(surface_); }
    bool Make(int width, int height) override
    {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 16, SDL_PIXELFORMAT_RGB565);
        return surface_ != nullptr;
    }
    uint16_t* Row(int y) override
    {
        return reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(surface_->pixels) +
                                           static_cast<std::size_t>(y) * surface_->pitch);
    }
    SDL_Surface* Take() { return std::exchange(surface_, nullptr); }

private:
    SDL_Surface* surface_ = nullptr;
};

// The plain BMP reader (formats/bmp_reader.h) straight into a surface; the
// surface is the caller's, made only for a Picture.
BmpOutcome ReadPlainBmpInto(const std::string& path, SDL_Surface*& surface)
{
    std::FILE* file = OpenToRead(path);
    if (file == nullptr)
        return BmpOutcome::Refused;
    BmpInFile bytes(file);
    SurfaceRows rows;
    const BmpOutcome outcome = ReadPlainBmp(bytes, rows);
    std::fclose(file);
    if (outcome == BmpOutcome::Picture)
        surface = rows.Take();
    return outcome;
}

// A keyed sheet stays keyed when its picture is replaced: the key belongs to
// the sheet, not to one picture.
void ApplyKey(SDL_Surface* surface, bool keyed, uint16_t key)
{
    if (surface)
        SDL_SetColorKey(surface, keyed ? SDL_TRUE : SDL_FALSE, key);
}

} // namespace

bool SpriteSheet::LoadPicture(const std::string& path)
{
    // The game's own pictures are plain BMPs, read straight into RGB565;
    // anything else goes through SDL's loader and converter. A plain BMP
    // whose header cannot be true is not offered to SDL: it loads nothing,
    // like a missing picture.
    SDL_Surface* converted = nullptr;
    const BmpOutcome plain = ReadPlainBmpInto(path, converted);
    if (plain == BmpOutcome::Refused)
        return false;
    if (plain == BmpOutcome::NotPlain) {
        SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
        if (!loaded)
            return false;
        converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB565, 0);
        SDL_FreeSurface(loaded);
        if (!converted)
            return false;
    }
    // Whatever the file carried (a palette's key, alpha), the sheet is plain
    // RGB565 that is either opaque or keyed by the game.
    SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_NONE);
    SDL_SetSurfaceRLE(converted, 0);
    ApplyKey(converted, keyed_, key_);
    SDL_FreeSurface(surface_);
    surface_ = converted;
    Changed();
    return true;
}

void SpriteSheet::FromPixels(int width, int height, const uint16_t* pixels)
{
    SDL_Surface* surface = nullptr;
    if (width > 0 && height > 0 && pixels)
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 16, SDL_PIXELFORMAT_RGB565);
    if (surface) {
        for (int y = 0; y < height; ++y)
            std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                        pixels + static_cast<size_t>(y) * width, static_cast<size_t>(width) * 2);
        ApplyKey(surface, keyed_, key_);
    }
    SDL_FreeSurface(surface_);
    surface_ = surface;
    Changed();
}

void SpriteSheet::SetColourKey(uint16_t key)
{
    keyed_ = true;
    key_ = key;
    ApplyKey(surface_, keyed_, key_);
    Changed();
}

void SpriteSheet::Clear()
{
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    keyed_ = false;
    key_ = 0;
    Changed();
}

// Prescaled pictures of the old pixels would show the old picture.
void SpriteSheet::Changed()
{
    if (prescaled_)
        prescaled_->Forget();
}

const PrescaledPicture* SpriteSheet::Prescaled(const Rect* sources, int count, int cellWidth, int cellHeight) const
{
    if (surface_ == nullptr)
        return nullptr;
    if (!prescaled_)
        prescaled_ = std::make_unique<PrescaledPictures>();
    return prescaled_->Find(surface_, keyed_, key_, sources, count, cellWidth, cellHeight);
}

int SpriteSheet::Width() const
{
    return surface_ ? surface_->w : 0;
}

int SpriteSheet::Height() const
{
    return surface_ ? surface_->h : 0;
}

uint16_t SpriteSheet::Pixel(int x, int y) const
{
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h)
        return 0;
    const auto* row = reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch);
    return row[x];
}
