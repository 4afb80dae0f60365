#pragma once

#include "tools/game_data/canvas.h"

// The tiles of the five worlds (0 Flora, 1 Water, 2 Metal, 3 Stone, 4 Fire).
// Good items are bright and round (apple, pearl, gold coin, emerald, fire
// crystal); bad items are always the same pale spiky ball with angry red
// eyes in the world's greyish tints, so that the two are told apart at a
// glance. Every tile stands at least 3 to 1 against its world's background.

inline constexpr int WorldCount = 5;

// Walls fill the square (x, y, size, size) completely.
void PaintOuterWall(const Canvas& canvas, int world, double x, double y, double size);
void PaintInnerWall(const Canvas& canvas, int world, double x, double y, double size);

// Items are centred on (cx, cy) and fit in a square of `size`.
void PaintGoodItem(const Canvas& canvas, int world, double cx, double cy, double size);
void PaintBadItem(const Canvas& canvas, int world, double cx, double cy, double size);
