/*
 * Caches scaled copies of a sheet's parts. A request is hashed and looked up in a table of indices
 * into the entries; on a miss it is scaled by SDL, or put together from single parts that go
 * through the same cache, then measured for ink and filed. Table, entries and pixel total belong
 * together, and a request that would pass the pixel limit empties all three. That frees the
 * pictures, so a returned pointer must not be kept across a later miss.
 */
#include "platform/prescaled_pictures.h"

#include <algorithm>

#include <SDL.h>

namespace {

// One world background doubled to the screen is 480,000 pixels; the glyphs
// of the font at both sizes come to some 26,000, and a screenful of text
// lines to some 250,000. A sheet asked for more than this in all starts over
// rather than growing without end.
constexpr std::size_t MaxPixelsPerSheet = 3'000'000;

Rect InkOf(const PrescaledPicture& prescaled)
{
    if (!prescaled.Keyed)
        return Rect{0, 0, prescaled.Width, prescaled.Height};
    // Starts inside out so that the first inked pixel sets all four edges: in a picture 8 wide, a
    // lone pixel at x = 3 gives Left min(8, 3) = 3 and Right max(0, 4) = 4.
    Rect ink{prescaled.Width, prescaled.Height, 0, 0};
    for (int y = 0; y < prescaled.Height; ++y) {
        const uint16_t* row = prescaled.Pixels.data() + static_cast<std::size_t>(y) * prescaled.Width;
        for (int x = 0; x < prescaled.Width; ++x) {
            if (row[x] == prescaled.Key)
                continue;
            ink.Left = std::min(ink.Left, x);
            ink.Top = std::min(ink.Top, y);
            ink.Right = std::max(ink.Right, x + 1);
            ink.Bottom = std::max(ink.Bottom, y + 1);
        }
    }
    return ink.Right > ink.Left ? ink : Rect{};
}

} // namespace

uint64_t PrescaledPictures::HashOf(const Rect* sources, int count, int cellWidth, int cellHeight)
{
    // Glyphs differ in their left edge, the two sizes in width and height;
    // the top bits of each product are the well-stirred ones.
    uint64_t hash = (static_cast<uint64_t>(static_cast<uint32_t>(cellWidth)) << 32 | static_cast<uint32_t>(cellHeight)) *
                    0x9E3779B97F4A7C15ull;
    for (int i = 0; i < count; ++i) {
        const Rect& source = sources[i];
        // The casts to 32 bits keep a negative coordinate's sign from spreading over the other
        // fields. Parts are chained in order, so the same glyphs in another order hash
        // differently.
        const uint64_t part = static_cast<uint64_t>(static_cast<uint32_t>(source.Left)) << 32 ^
                              static_cast<uint64_t>(static_cast<uint32_t>(source.Top)) << 16 ^
                              static_cast<uint32_t>(source.Right) ^
                              static_cast<uint64_t>(static_cast<uint32_t>(source.Bottom)) << 48;
        hash = (hash ^ hash >> 29 ^ part) * 0xBF58476D1CE4E5B9ull;
    }
    // The table index is taken from the low bits, so the high half is folded into them.
    return hash ^ hash >> 32;
}

// Gives the matching slot, or else the free slot where the request belongs. The table must not be
// empty and must have a free slot, or the probe would never end. Equal hashes are settled by
// comparing sizes and sources, so a collision costs only time.
PrescaledPictures::Slot& PrescaledPictures::SlotOf(uint64_t hash, const Rect* sources, int count, int cellWidth,
                                                 int cellHeight)
{
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.Index < 0)
            return slot;
        if (slot.Hash != hash)
            continue;
        const Entry& entry = *entries_[static_cast<std::size_t>(slot.Index)];
        if (entry.CellWidth == cellWidth && entry.CellHeight == cellHeight &&
            entry.Sources.size() == static_cast<std::size_t>(count) &&
            std::equal(entry.Sources.begin(), entry.Sources.end(), sources))
            return slot;
    }
}

void PrescaledPictures::Grow()
{
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(64, old.size() * 2), Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.Index < 0)
            continue;
        // Entries are already distinct, so the stored hash is enough to seat each one again; the
        // new mask changes where it lands.
        std::size_t i = static_cast<std::size_t>(slot.Hash) & mask;
        while (slots_[i].Index >= 0)
            i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

// The sheet and key take no part in the match, so one object must serve a single sheet and key
// until it is forgotten.
const PrescaledPicture* PrescaledPictures::Find(SDL_Surface* sheet, bool keyed, uint16_t key, const Rect* sources,
                                              int count, int cellWidth, int cellHeight)
{
    const uint64_t hash = HashOf(sources, count, cellWidth, cellHeight);
    if (!slots_.empty()) {
        if (const Slot& slot = SlotOf(hash, sources, count, cellWidth, cellHeight); slot.Index >= 0)
            return &entries_[static_cast<std::size_t>(slot.Index)]->Picture;
    }

    const std::size_t pixels = static_cast<std::size_t>(cellWidth) * static_cast<std::size_t>(count) *
                               static_cast<std::size_t>(cellHeight);
    if (pixels_ + pixels > MaxPixelsPerSheet)
        Forget();
    auto entry = std::make_unique<Entry>();
    entry->CellWidth = cellWidth;
    entry->CellHeight = cellHeight;
    entry->Sources.assign(sources, sources + count);
    PrescaledPicture& prescaled = entry->Picture;
    prescaled.Width = cellWidth * count;
    prescaled.Height = cellHeight;
    prescaled.Keyed = keyed;
    prescaled.Key = key;
    prescaled.Pixels.assign(pixels, keyed ? key : 0);
    if (count == 1) {
        // The part scaled by SDL's own stretch blit, as it would be drawn.
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(prescaled.Pixels.data(), cellWidth, cellHeight, 16,
                                                                 cellWidth * static_cast<int>(sizeof(uint16_t)),
                                                                 SDL_PIXELFORMAT_RGB565);
        if (target == nullptr)
            return nullptr;
        SDL_Rect src{sources[0].Left, sources[0].Top, sources[0].Width(), sources[0].Height()};
        SDL_Rect dst{0, 0, cellWidth, cellHeight};
        // This blit does no clipping, so the source must already lie inside the sheet.
        const bool drawn = SDL_LowerBlitScaled(sheet, &src, target, &dst) == 0;
        // Frees only the surface around the pixels; the vector still owns them.
        SDL_FreeSurface(target);
        if (!drawn)
            return nullptr;
    } else {
        // A row of parts: each part's own prescaled picture, side by side.
        for (int i = 0; i < count; ++i) {
            // Copied out before the next call, which may empty the cache. The row itself is not
            // filed yet, so it survives that.
            const PrescaledPicture* part = Find(sheet, keyed, key, sources + i, 1, cellWidth, cellHeight);
            if (part == nullptr)
                return nullptr;
            for (int y = 0; y < cellHeight; ++y)
                std::copy_n(part->Pixels.data() + static_cast<std::size_t>(y) * cellWidth, cellWidth,
                            prescaled.Pixels.data() + static_cast<std::size_t>(y) * prescaled.Width +
                                static_cast<std::size_t>(i) * cellWidth);
        }
    }
    prescaled.Ink = InkOf(prescaled);
    pixels_ += pixels;

    // Checked after the parts are made, since they add entries too. With 64 slots the 17th entry
    // makes 68 > 64 and doubles the table; the first entry of all creates it.
    if ((entries_.size() + 1) * 4 > slots_.size())
        Grow();
    SlotOf(hash, sources, count, cellWidth, cellHeight) = Slot{hash, static_cast<int>(entries_.size())};
    entries_.push_back(std::move(entry));
    // The entry lives on the heap, so this reference outlasts the move of its pointer.
    return &prescaled;
}

void PrescaledPictures::Forget()
{
    slots_.clear();
    entries_.clear();
    pixels_ = 0;
}
