#include "platform/back_buffer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include <SDL.h>
#define XXH_STATIC_LINKING_ONLY // the hash state on the stack
#include <xxhash.h>

#include "platform/image_library.h"
#include "platform/pixel_rows.h"
#include "platform/prescaled_pictures.h"

BackBuffer::BackBuffer()
{
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, ScreenRect.Right, ScreenRect.Bottom, 16, SDL_PIXELFORMAT_RGB565);
    if (!surface_)
        throw std::bad_alloc();
    SDL_FillRect(surface_, nullptr, 0);
}

BackBuffer::~BackBuffer()
{
    SDL_FreeSurface(surface_);
}

void BackBuffer::Fill(uint16_t colour)
{
    SDL_FillRect(surface_, nullptr, colour);
}

namespace {

SDL_Rect ToSdl(const Rect& r)
{
    return SDL_Rect{r.Left, r.Top, r.Width(), r.Height()};
}

const uint16_t* PixelAt(const SDL_Surface* surface, int x, int y)
{
    return reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                             static_cast<size_t>(y) * surface->pitch) + x;
}

uint16_t* PixelAt(SDL_Surface* surface, int x, int y)
{
    return reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch) + x;
}

bool Inside(const Rect& inner, const Rect& outer)
{
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

// A kept prescaled picture with its top-left at (x, y); it lies wholly on the surface.
void DrawPrescaled(SDL_Surface* surface, const PrescaledPicture& prescaled, int x, int y)
{
    const Rect& ink = prescaled.Ink;
    if (ink.Width() <= 0)
        return;
    const uint16_t* first = prescaled.Pixels.data() + static_cast<size_t>(ink.Top) * prescaled.Width + ink.Left;
    uint16_t* target = PixelAt(surface, x + ink.Left, y + ink.Top);
    const int pitch = prescaled.Width * static_cast<int>(sizeof(uint16_t));
    if (prescaled.Keyed)
        CopyKeyedRows(target, surface->pitch, first, pitch, ink.Width(), ink.Height(), prescaled.Key);
    else
        CopyRows(target, surface->pitch, first, pitch, ink.Width(), ink.Height());
}

} // namespace

void BackBuffer::Dim(Rect area)
{
    const Rect clipped{std::max(area.Left, ScreenRect.Left), std::max(area.Top, ScreenRect.Top),
                       std::min(area.Right, ScreenRect.Right), std::min(area.Bottom, ScreenRect.Bottom)};
    // Each of the three channels shifted down one bit; the mask keeps a
    // channel's low bit from falling into the one below it.
    constexpr uint16_t KeptBits = 0x7BEF;
    for (int y = clipped.Top; y < clipped.Bottom; ++y) {
        uint16_t* row = PixelAt(surface_, 0, y);
        for (int x = clipped.Left; x < clipped.Right; ++x)
            row[x] = static_cast<uint16_t>((row[x] >> 1) & KeptBits);
    }
}

void BackBuffer::Copy(const SpriteSheet& sheet, int x, int y, Rect source)
{
    if (sheet.Empty() || source.Width() <= 0 || source.Height() <= 0)
        return;
    Rect dest{x, y, x + source.Width(), y + source.Height()};

    // The screen first: whatever sticks out on a side is cut from the same
    // side of the source, so the visible part stays where it was aimed.
    const int cutLeft = std::max(0, ScreenRect.Left - dest.Left);
    const int cutTop = std::max(0, ScreenRect.Top - dest.Top);
    const int cutRight = std::max(0, dest.Right - ScreenRect.Right);
    const int cutBottom = std::max(0, dest.Bottom - ScreenRect.Bottom);
    dest = Rect{dest.Left + cutLeft, dest.Top + cutTop, dest.Right - cutRight, dest.Bottom - cutBottom};
    source = Rect{source.Left + cutLeft, source.Top + cutTop, source.Right - cutRight, source.Bottom - cutBottom};

    // Then the sheet: a rectangle reaching past the picture shows the part
    // that exists, in place.
    const int sheetLeft = std::max(0, -source.Left);
    const int sheetTop = std::max(0, -source.Top);
    const int sheetRight = std::max(0, source.Right - sheet.Width());
    const int sheetBottom = std::max(0, source.Bottom - sheet.Height());
    dest = Rect{dest.Left + sheetLeft, dest.Top + sheetTop, dest.Right - sheetRight, dest.Bottom - sheetBottom};
    source = Rect{source.Left + sheetLeft, source.Top + sheetTop, source.Right - sheetRight, source.Bottom - sheetBottom};

    if (dest.Width() <= 0 || dest.Height() <= 0)
        return;
    // Sheets hold the back buffer's own RGB565: a plain or keyed copy of the
    // rows, as SDL's blit between two such surfaces would make it.
    const SDL_Surface* from = sheet.Surface();
    const uint16_t* first = PixelAt(from, source.Left, source.Top);
    uint16_t* target = PixelAt(surface_, dest.Left, dest.Top);
    if (sheet.Keyed())
        CopyKeyedRows(target, surface_->pitch, first, from->pitch, dest.Width(), dest.Height(), sheet.Key());
    else
        CopyRows(target, surface_->pitch, first, from->pitch, dest.Width(), dest.Height());
}

namespace {

// Cuts `clip` pixels from one side of a span of `spanLength` pixels and
// returns how many pixels of the other span of `otherLength` pixels that
// covers, rounded down.
int ProportionalCut(int clip, int otherLength, int spanLength)
{
    // Nearly every glyph is drawn uncut; a division for nothing would cost
    // more than copying it.
    if (clip == 0)
        return 0;
    return static_cast<int>(static_cast<long long>(clip) * otherLength / spanLength);
}

} // namespace

void BackBuffer::StretchCopy(const SpriteSheet& sheet, Rect source, Rect destination)
{
    if (sheet.Empty() || source.Width() <= 0 || source.Height() <= 0 || destination.Width() <= 0 ||
        destination.Height() <= 0)
        return;

    // A source reaching past the picture: keep the part that exists and the
    // matching part of the destination, so the picture is not squeezed.
    {
        const int w = source.Width(), h = source.Height();
        const int dw = destination.Width(), dh = destination.Height();
        const int cutLeft = std::max(0, -source.Left);
        const int cutTop = std::max(0, -source.Top);
        const int cutRight = std::max(0, source.Right - sheet.Width());
        const int cutBottom = std::max(0, source.Bottom - sheet.Height());
        source = Rect{source.Left + cutLeft, source.Top + cutTop, source.Right - cutRight, source.Bottom - cutBottom};
        if (source.Width() <= 0 || source.Height() <= 0)
            return;
        destination = Rect{destination.Left + ProportionalCut(cutLeft, dw, w), destination.Top + ProportionalCut(cutTop, dh, h),
                           destination.Right - ProportionalCut(cutRight, dw, w),
                           destination.Bottom - ProportionalCut(cutBottom, dh, h)};
        if (destination.Width() <= 0 || destination.Height() <= 0)
            return;
    }

    // Text scrolled off the top of the screen shows its lower part: the
    // destination is clipped to the screen and each side of the source is
    // shortened by the clipped pixels times the scale, rounded down.
    const int w = source.Width(), h = source.Height();
    const int dw = destination.Width(), dh = destination.Height();
    const int clipLeft = std::max(0, ScreenRect.Left - destination.Left);
    const int clipTop = std::max(0, ScreenRect.Top - destination.Top);
    const int clipRight = std::max(0, destination.Right - ScreenRect.Right);
    const int clipBottom = std::max(0, destination.Bottom - ScreenRect.Bottom);
    destination = Rect{destination.Left + clipLeft, destination.Top + clipTop, destination.Right - clipRight,
                       destination.Bottom - clipBottom};
    if (destination.Width() <= 0 || destination.Height() <= 0)
        return;
    source = Rect{source.Left + ProportionalCut(clipLeft, w, dw), source.Top + ProportionalCut(clipTop, h, dh),
                  source.Right - ProportionalCut(clipRight, w, dw), source.Bottom - ProportionalCut(clipBottom, h, dh)};
    if (source.Width() <= 0 || source.Height() <= 0)
        return;

    // A part drawn whole, as nearly every glyph and the world background
    // are, comes from the sheet's prescaled picture at this size: the same pixels
    // for a plain copy instead of a scaling one. A clipped part shows a
    // different cut every time (the credits scroll through the screen's
    // edge), so it is scaled here as it is.
    const bool whole = clipLeft == 0 && clipTop == 0 && clipRight == 0 && clipBottom == 0;
    // The world background, a quarter-size picture shown doubled: every
    // pixel becomes a 2 x 2 block, put down straight from the sheet.
    if (whole && quickStretch_ && !sheet.Keyed() && dw == 2 * w && dh == 2 * h) {
        const SDL_Surface* from = sheet.Surface();
        DoubleRows(PixelAt(surface_, destination.Left, destination.Top), surface_->pitch,
                   PixelAt(from, source.Left, source.Top), from->pitch, w, h);
        return;
    }
    if (whole && quickStretch_) {
        if (const PrescaledPicture* prescaled = sheet.Prescaled(&source, 1, dw, dh)) {
            DrawPrescaled(surface_, *prescaled, destination.Left, destination.Top);
            return;
        }
    }

    SDL_Rect src = ToSdl(source);
    SDL_Rect dst = ToSdl(destination);
    SDL_LowerBlitScaled(sheet.Surface(), &src, surface_, &dst);
}

void BackBuffer::StretchCopyCells(const SpriteSheet& sheet, const Rect* sources, int count, Rect firstCell)
{
    const int w = firstCell.Width();
    const int h = firstCell.Height();
    if (sheet.Empty() || count <= 0 || w <= 0 || h <= 0)
        return;
    const Rect row{firstCell.Left, firstCell.Top, firstCell.Left + w * count, firstCell.Bottom};
    const Rect sheetRect{0, 0, sheet.Width(), sheet.Height()};
    bool whole = quickStretch_ && Inside(row, ScreenRect);
    for (int i = 0; i < count && whole; ++i)
        whole = sources[i].Width() > 0 && sources[i].Height() > 0 && Inside(sources[i], sheetRect);
    if (whole) {
        if (const PrescaledPicture* prescaled = sheet.Prescaled(sources, count, w, h)) {
            DrawPrescaled(surface_, *prescaled, row.Left, row.Top);
            return;
        }
    }
    // Cut by the screen's edge (or reaching past the sheet): cell by cell.
    for (int i = 0; i < count; ++i)
        StretchCopy(sheet, sources[i], Rect{firstCell.Left + i * w, firstCell.Top, firstCell.Right + i * w, firstCell.Bottom});
}

uint16_t BackBuffer::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h)
        return 0;
    return Row(y)[x];
}

namespace {

Rect OnScreen(Rect area)
{
    return {std::max(area.Left, ScreenRect.Left), std::max(area.Top, ScreenRect.Top),
            std::min(area.Right, ScreenRect.Right), std::min(area.Bottom, ScreenRect.Bottom)};
}

} // namespace

std::vector<uint16_t> BackBuffer::ReadArea(Rect area) const
{
    const Rect clipped = OnScreen(area);
    std::vector<uint16_t> pixels;
    if (clipped.Width() <= 0 || clipped.Height() <= 0)
        return pixels;
    pixels.reserve(static_cast<size_t>(clipped.Width()) * clipped.Height());
    for (int y = clipped.Top; y < clipped.Bottom; ++y)
        pixels.insert(pixels.end(), Row(y) + clipped.Left, Row(y) + clipped.Right);
    return pixels;
}

void BackBuffer::WriteArea(Rect area, const std::vector<uint16_t>& pixels)
{
    const Rect clipped = OnScreen(area);
    if (clipped.Width() <= 0 || clipped.Height() <= 0 ||
        pixels.size() != static_cast<size_t>(clipped.Width()) * clipped.Height())
        return;
    auto from = pixels.begin();
    for (int y = clipped.Top; y < clipped.Bottom; ++y, from += clipped.Width())
        std::copy(from, from + clipped.Width(), PixelAt(surface_, clipped.Left, y));
}

const uint16_t* BackBuffer::Row(int y) const
{
    return reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                             static_cast<size_t>(y) * surface_->pitch);
}

uint64_t BackBuffer::Hash() const
{
    // XXH3 over the pixels as they lie in memory, row by row (two bytes a
    // pixel, low byte first on the machines the replays are recorded on);
    // the padding at the end of a row is not part of the picture.
    XXH3_state_t state;
    XXH3_INITSTATE(&state);
    XXH3_64bits_reset(&state);
    const size_t rowBytes = static_cast<size_t>(surface_->w) * sizeof(uint16_t);
    for (int y = 0; y < surface_->h; ++y)
        XXH3_64bits_update(&state, Row(y), rowBytes);
    return XXH3_64bits_digest(&state);
}

bool BackBuffer::SavePng(const std::string& path) const
{
    const ImageFunctions* image = ImageLibrary();
    if (image == nullptr)
        return false;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGB24, 0);
    if (!rgb)
        return false;
    const bool saved = image->IMG_SavePNG(rgb, path.c_str()) == 0;
    SDL_FreeSurface(rgb);
    return saved;
}
