#include "platform/scaled_renditions.h"

#include <SDL.h>

namespace {

// One world background doubled to the screen is 480,000 pixels; the glyphs
// of the font at both sizes come to some 26,000. A sheet asked for more than
// this in all starts over rather than growing without end.
constexpr std::size_t MaxPixelsPerSheet = 2'000'000;

} // namespace

ScaledRenditions::~ScaledRenditions()
{
    Forget();
}

std::size_t ScaledRenditions::ShapeHash::operator()(const Shape& shape) const
{
    // Glyph cells differ in their left edge, the two sizes in width and height.
    std::size_t hash = static_cast<std::size_t>(shape.Source.Left) * 0x9E3779B1u;
    for (int value : {shape.Source.Top, shape.Source.Right, shape.Source.Bottom, shape.Width, shape.Height})
        hash = (hash ^ static_cast<std::size_t>(value)) * 0x100000001B3ull;
    return hash;
}

SDL_Surface* ScaledRenditions::Find(SDL_Surface* sheet, bool keyed, uint16_t key, Rect source, int width, int height)
{
    const Shape shape{source, width, height};
    if (auto found = renditions_.find(shape); found != renditions_.end())
        return found->second;

    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (pixels_ + pixels > MaxPixelsPerSheet)
        Forget();
    SDL_Surface* rendition = SDL_CreateRGBSurfaceWithFormat(0, width, height, 16, SDL_PIXELFORMAT_RGB565);
    if (rendition == nullptr)
        return nullptr;
    if (keyed)
        SDL_FillRect(rendition, nullptr, key);
    SDL_Rect src{source.Left, source.Top, source.Width(), source.Height()};
    SDL_Rect dst{0, 0, width, height};
    if (SDL_LowerBlitScaled(sheet, &src, rendition, &dst) != 0) {
        SDL_FreeSurface(rendition);
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(rendition, SDL_BLENDMODE_NONE);
    if (keyed)
        SDL_SetColorKey(rendition, SDL_TRUE, key);
    renditions_.emplace(shape, rendition);
    pixels_ += pixels;
    return rendition;
}

void ScaledRenditions::Forget()
{
    for (auto& entry : renditions_)
        SDL_FreeSurface(entry.second);
    renditions_.clear();
    pixels_ = 0;
}
