#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/rect.h"

struct SDL_Surface;

// Parts of one sheet already scaled to the sizes they are drawn at: the
// glyphs of the font at both cell sizes, the world background doubled to the
// whole screen. Scaling a keyed picture is by far the dearest blit there is,
// and these are drawn again every frame; a rendition is scaled once and then
// copied unscaled, which puts exactly the same pixels on the screen.
//
// A rendition is made by the very blit that would otherwise draw the part
// (nearest-neighbour, its source-to-destination mapping depends only on the
// source rectangle and the destination's size), into a surface of its own
// that starts out in the colour key; keyed pixels of the sheet stay in the
// key and are left out again when the rendition is copied.
class ScaledRenditions {
public:
    ScaledRenditions() = default;
    ~ScaledRenditions();
    ScaledRenditions(const ScaledRenditions&) = delete;
    ScaledRenditions& operator=(const ScaledRenditions&) = delete;

    // The rendition of `source` (inside `sheet`) at width x height, made on
    // first use; null if it cannot be made. `keyed` and `key` are the sheet's.
    SDL_Surface* Find(SDL_Surface* sheet, bool keyed, uint16_t key, Rect source, int width, int height);

    void Forget();
    std::size_t Count() const { return renditions_.size(); }

private:
    struct Shape {
        Rect Source;
        int Width = 0;
        int Height = 0;
        bool operator==(const Shape&) const = default;
    };
    struct ShapeHash {
        std::size_t operator()(const Shape& shape) const;
    };

    std::unordered_map<Shape, SDL_Surface*, ShapeHash> renditions_;
    std::size_t pixels_ = 0;
};
