#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/rect.h"

struct SDL_Surface;

// Parts of one sheet already scaled to the sizes they are drawn at: the
// glyphs of the font at both cell sizes, the world background doubled to the
// whole screen, and whole lines of text (a row of glyphs side by side, one
// cell each). Scaling a keyed picture is by far the dearest blit there is,
// and these are drawn again every frame; a prescaled picture is scaled once
// and then copied unscaled, which puts exactly the same pixels on the
// screen.
//
// The prescaled picture of one part is made by the very blit that would
// otherwise draw it (nearest-neighbour, its source-to-destination mapping
// depends only on the source rectangle and the destination's size), into
// pixels of its own that start out in the colour key; keyed pixels of the
// sheet stay in the key and are left out again when the picture is copied.
// A row of parts is their prescaled pictures put side by side: the cells do
// not overlap, so copying the row leaves out and puts down the same pixels
// as copying each part.
struct PrescaledPicture {
    int Width = 0;
    int Height = 0;
    bool Keyed = false;
    uint16_t Key = 0;
    std::vector<uint16_t> Pixels; // row by row, Width pixels a row
    // The smallest rectangle holding every pixel that is not the key (all of
    // it for an opaque sheet): nothing outside it is ever drawn. Empty for a
    // part that is all key, such as the font's space.
    Rect Ink;
};

class PrescaledPictures {
public:
    // The prescaled picture of `count` parts of `sheet` (each inside it), side by
    // side, each scaled to cellWidth x cellHeight; made on first use, null if
    // it cannot be made. `keyed` and `key` are the sheet's.
    const PrescaledPicture* Find(SDL_Surface* sheet, bool keyed, uint16_t key, const Rect* sources, int count,
                                int cellWidth, int cellHeight);

    void Forget();
    std::size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        int CellWidth = 0;
        int CellHeight = 0;
        std::vector<Rect> Sources;
        PrescaledPicture Picture;
    };
    // Open addressing in a power-of-two table kept at most a quarter full:
    // a glyph or a line is found in a probe or two.
    struct Slot {
        uint64_t Hash = 0;
        int Index = -1; // into entries_; -1 for a free slot
    };

    static uint64_t HashOf(const Rect* sources, int count, int cellWidth, int cellHeight);
    Slot& SlotOf(uint64_t hash, const Rect* sources, int count, int cellWidth, int cellHeight);
    void Grow();

    std::vector<Slot> slots_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::size_t pixels_ = 0;
};
